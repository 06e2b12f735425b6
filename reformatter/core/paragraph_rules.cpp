/*
 * Recognises letters, headings and sentence ends in CP866 lines and tidies their spaces. The three
 * functions that take a job read its current line and only ever raise its flags, so the caller has
 * to clear them once they are used up. The dash rule also changes the line itself, which matters
 * to whatever test comes after it.
 */
#include "reformatter/core/internal/paragraph_rules.h"

#include <algorithm>
#include <array>

#include "platform/runtime/cp866.h"
#include "reformatter/core/internal/byte_scan.h"

namespace reformatter {

namespace {

// CP866 splits the small Cyrillic letters into two ranges, а to п at 0xA0 and р to я at 0xE0, with
// frame characters between them.
constexpr std::array<bool, 256> lower_letters = [] {
  std::array<bool, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
  for (int c = 0xA0; c <= 0xAF; ++c) table[c] = true;
  for (int c = 0xE0; c <= 0xEF; ++c) table[c] = true;
  return table;
}();

// The H of the third capital word is Latin, as the texts have it.
constexpr std::string_view chapter_words[] = {
    "ГЛАВА"_cp866, "Глава"_cp866, "ЧАСТЬ"_cp866, "Часть"_cp866, "КHИГА"_cp866, "Книга"_cp866,
};

bool starts_like_numeral(char c) {
  return c == 'I' || c == 'V' || c == 'X' || c == '*' || (c >= '0' && c <= '9');
}

}  // namespace

bool is_lower_letter(char c) { return lower_letters[static_cast<unsigned char>(c)]; }

bool has_lower_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_lower_letter);
}

namespace {

// Keeps line[first, last) with every run of spaces cut to one; most lines
// have no run to cut and are only trimmed.
void keep_collapsed(std::string& line, std::size_t first, std::size_t last) {
  // Without a double space, trimming is enough. The tail goes first, because erasing the front
  // would shift the position that `last` refers to.
  if (!holds_pair_of(std::string_view(line).substr(first, last - first), ' ')) {
    line.erase(last);
    line.erase(0, first);
    return;
  }
  // The line is compacted in place: `out` never overtakes `in`, so no character is overwritten
  // before it is read. A run at the very start still leaves one space.
  std::size_t out = 0;
  for (std::size_t in = first; in < last; ++in)
    if (line[in] != ' ' || out == 0 || line[out - 1] != ' ') line[out++] = line[in];
  line.resize(out);
}

}  // namespace

void collapse_spaces(std::string& line) { keep_collapsed(line, 0, line.size()); }

void tidy_spaces(std::string& line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) {
    if (!line.empty()) line.assign(1, ' ');
    return;
  }
  keep_collapsed(line, first, line.find_last_not_of(' ') + 1);
}

// The comparison is unsigned so that Cyrillic letters, all above 0x7F, count as letters. A lone
// "-" is too short to be a broken word.
bool ends_in_hyphenated_word(std::string_view text) {
  return text.size() >= 2 && text.back() == '-' && static_cast<unsigned char>(text[text.size() - 2]) > 'A';
}

void apply_dialogue_dash(text_job& job) {
  std::string& line = job.line;
  // The space goes in first so that the letter stands at index 2 in both spellings: "-Да" becomes
  // "- Да" and is then tested like a line that had its space already.
  if (line.size() >= 2 && line[0] == '-' && line[1] != ' ') line.insert(1, 1, ' ');
  if (line.size() >= 3 && line[0] == '-') {
    const auto third = static_cast<unsigned char>(line[2]);
    // The range runs from Latin B to the last Cyrillic capital at 0x9F, so a small Cyrillic letter
    // after the dash opens no paragraph.
    if (third > 0x41 && third < 0xA0) job.new_paragraph = true;
  }
}

// Both limits are exclusive. With a numeral limit of 5, "1abc" is a heading and "1abcd" is not.
void apply_heading_tests(text_job& job, heading_limits limits) {
  const std::string_view line = job.line;
  bool is_heading = line.size() < limits.numeral && !line.empty() && starts_like_numeral(line[0]);
  if (!is_heading && line.size() < limits.chapter && line.size() > 1) {
    // Dropping the first character means that a chapter word at the very start of the line is not
    // found here.
    const auto after_first = line.substr(1);
    is_heading = std::any_of(std::begin(chapter_words), std::end(chapter_words),
                             [&](std::string_view word) { return after_first.find(word) != std::string_view::npos; });
  }
  if (is_heading) job.heading = job.new_paragraph = true;
}

void apply_sentence_end(text_job& job, std::string_view sentence_ends) {
  if (job.line.empty() || sentence_ends.find(job.line.back()) != std::string_view::npos)
    job.new_paragraph = true;
}

}  // namespace reformatter
