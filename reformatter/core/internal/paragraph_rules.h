// The rules by which the line and paragraph operations recognise the shape
// of a text: small letters, dialogue lines, headings and sentence ends. They
// work on a line of either kind of text (CP866 bytes or the character units
// of a UTF-8 text) and on the job's `heading` and `new_paragraph`.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/cp866.h"
#include "reformatter/core/internal/byte_scan.h"
#include "reformatter/core/internal/text_units.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

namespace paragraph_rules {

inline constexpr std::array<bool, 256> lower_letters = [] {
  std::array<bool, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
  for (int c = 0xA0; c <= 0xAF; ++c) table[c] = true;
  for (int c = 0xE0; c <= 0xEF; ++c) table[c] = true;
  return table;
}();

// The H of the third capital word is Latin, as the texts have it.
inline constexpr std::string_view chapter_words[] = {
    "ГЛАВА"_cp866, "Глава"_cp866, "ЧАСТЬ"_cp866, "Часть"_cp866, "КHИГА"_cp866, "Книга"_cp866,
};
inline constexpr std::size_t chapter_word_length = 5;

template <class Unit>
inline constexpr auto chapter_words_of = [] {
  std::array<std::array<Unit, chapter_word_length>, std::size(chapter_words)> words{};
  for (std::size_t w = 0; w < words.size(); ++w)
    for (std::size_t i = 0; i < chapter_word_length; ++i)
      words[w][i] = static_cast<Unit>(static_cast<unsigned char>(chapter_words[w][i]));
  return words;
}();

// A unit's own value: a CP866 byte, or a character CP866 lacks, which is
// above every byte.
template <class Unit>
constexpr std::uint32_t value(Unit u) {
  return static_cast<std::make_unsigned_t<Unit>>(u);
}

// True when `u` is one of the ASCII characters of `set`.
template <class Unit>
bool is_one_of(Unit u, std::string_view set) {
  return value(u) < 0x80 && set.find(static_cast<char>(u)) != std::string_view::npos;
}

template <class Unit>
bool starts_like_numeral(Unit c) {
  return c == 'I' || c == 'V' || c == 'X' || c == '*' || (c >= '0' && c <= '9');
}

template <class String>
bool holds_pair_of_spaces(const String& line, std::size_t first, std::size_t last) {
  if constexpr (sizeof(typename String::value_type) == 1) {
    return holds_pair_of(std::string_view(line).substr(first, last - first), ' ');
  } else {
    return holds_pair_of_units(line.data() + first, last - first, ' ');
  }
}

// Keeps line[first, last) with every run of spaces cut to one; most lines
// have no run to cut and are only trimmed.
template <class String>
void keep_collapsed(String& line, std::size_t first, std::size_t last) {
  if (!holds_pair_of_spaces(line, first, last)) {
    line.erase(last);
    line.erase(0, first);
    return;
  }
  std::size_t out = 0;
  for (std::size_t in = first; in < last; ++in)
    if (line[in] != ' ' || out == 0 || line[out - 1] != ' ') line[out++] = line[in];
  line.resize(out);
}

}  // namespace paragraph_rules

// Latin a to z and the Cyrillic small letters а to я; ё is not one. Of the
// characters CP866 lacks, the small letters Unicode knows.
template <class Unit>
bool is_lower_letter(Unit c) {
  return paragraph_rules::lower_letters[text_units::rule_byte(c)];
}

template <class String>
bool has_lower_letter(const String& text) {
  return std::any_of(text.begin(), text.end(), is_lower_letter<typename String::value_type>);
}

// Every run of spaces becomes one space.
template <class String>
void collapse_spaces(String& line) {
  paragraph_rules::keep_collapsed(line, 0, line.size());
}

// The part of tidying that both tidy_line bodies share: no spaces at either
// end (a line of spaces keeps one) and no two spaces in a row.
template <class String>
void tidy_spaces(String& line) {
  const auto first = line.find_first_not_of(' ');
  if (first == String::npos) {
    if (!line.empty()) line.assign(1, ' ');
    return;
  }
  paragraph_rules::keep_collapsed(line, first, line.find_last_not_of(' ') + 1);
}

// A word broken at the line end: a "-" after a letter (anything above the
// Latin A), not a dash after a space or a digit.
template <class View>
bool ends_in_hyphenated_word(View text) {
  return text.size() >= 2 && text.back() == '-' && text_units::rule_byte(text[text.size() - 2]) > 'A';
}

// A line starting "-" gets a space after the dash; a dash followed by a
// letter other than A opens a paragraph.
template <class String>
void apply_dialogue_dash(text_job& job, String& line) {
  if (line.size() >= 2 && line[0] == '-' && line[1] != ' ') line.insert(1, 1, ' ');
  if (line.size() >= 3 && line[0] == '-') {
    const std::uint8_t third = text_units::rule_byte(line[2]);
    if (third > 0x41 && third < 0xA0) job.new_paragraph = true;
  }
}

// A short line that starts like a numeral, or a short line holding a
// chapter word after its first position, is a heading and ends the
// paragraph before it.
struct heading_limits {
  std::size_t numeral;
  std::size_t chapter;
};

template <class String>
void apply_heading_tests(text_job& job, const String& line, heading_limits limits) {
  using unit = typename String::value_type;
  bool is_heading = line.size() < limits.numeral && !line.empty() && paragraph_rules::starts_like_numeral(line[0]);
  if (!is_heading && line.size() < limits.chapter && line.size() > 1) {
    const std::basic_string_view<unit> after_first = std::basic_string_view<unit>(line).substr(1);
    const auto& words = paragraph_rules::chapter_words_of<unit>;
    is_heading = std::any_of(words.begin(), words.end(), [&](const auto& word) {
      return after_first.find(std::basic_string_view<unit>(word.data(), word.size())) != std::string_view::npos;
    });
  }
  if (is_heading) job.heading = job.new_paragraph = true;
}

// An empty line, or one ending in one of `sentence_ends`, ends a paragraph.
template <class String>
void apply_sentence_end(text_job& job, const String& line, std::string_view sentence_ends) {
  if (line.empty() || paragraph_rules::is_one_of(line.back(), sentence_ends)) job.new_paragraph = true;
}

}  // namespace reformatter
