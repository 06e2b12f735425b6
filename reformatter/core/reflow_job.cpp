#include "reformatter/core/reflow_job.h"

#include <array>
#include <cstring>
#include <utility>

#include "reformatter/core/internal/byte_scan.h"
#include "reformatter/core/internal/paragraph_rules.h"
#include "reformatter/core/internal/raw_line.h"

namespace reformatter {

namespace {

constexpr std::size_t break_column = 75;
constexpr std::size_t piece_without_space = 74;
constexpr std::string_view heading_lead_in = "                                ";  // 32
constexpr heading_limits limits{10, 15};

// The header lines of a Golded letter: the labels go, and of the values only
// the sender and the subject are worth keeping.
void clean_golded_header(std::string& line) {
  constexpr char rule = static_cast<char>(0xC4);
  auto starts = [&](std::string_view prefix) { return line.starts_with(prefix); };
  if (line.size() >= 3 && line[0] == rule && line[1] == ' ' && line[2] == '[') line.clear();
  if (starts(" Msg  : ")) line.clear();
  if (starts(" From : ")) line.erase(0, 8);
  if (starts(" To   : ")) line.clear();
  if (starts(" Subj : ")) line.erase(0, 8);
  if (line.size() == 80 && line.find_first_not_of(rule) == std::string::npos) line.clear();
}

// What reflowing makes of the characters of a line: quotes from angle
// brackets, spaces from tabs and form feeds.
constexpr std::array<char, 256> reflow_chars = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<char>(c);
  table['<'] = table['>'] = '"';
  table['\t'] = table['\f'] = ' ';
  return table;
}();

void replace_quotes_and_spaces(std::string& line) {
  const std::size_t first = find_first_of<'<', '>', '\t', '\f'>(line);
  for (std::size_t i = first; i < line.size(); ++i) line[i] = reflow_chars[static_cast<unsigned char>(line[i])];
}

void skip_leading_spaces(std::string& line) {
  const auto first = line.find_first_not_of(' ');
  const auto keep_one = line.empty() ? 0 : line.size() - 1;
  line.erase(0, first == std::string::npos ? keep_one : first);
}

}  // namespace

void reflow_job::tidy_line() {
  tidy_spaces(line);
  if (new_paragraph && !line.empty()) {
    line.insert(0, "  ");
    new_paragraph = false;
  }
}

std::string_view reflow_job::buffered() const { return {buffer.data() + buffer_start_, buffer_len}; }

void reflow_job::start_buffer() {
  buffer_start_ = 0;
  buffer_len = 0;
}

// Cuts the next line off the front of the buffer: before the last space up
// to the break column, or 74 characters when there is none.
std::string_view reflow_job::cut_piece() {
  const char* text = buffer.data() + buffer_start_;
  break_pos = break_column;
  while (text[break_pos - 1] != ' ' && break_pos > 1) --break_pos;
  const bool at_space = break_pos >= 2;
  const std::size_t piece = at_space ? break_pos - 1u : piece_without_space;
  const std::size_t removed = at_space ? break_pos : piece_without_space;
  buffer_start_ += removed;
  buffer_len = static_cast<std::uint16_t>(buffer_len - removed);
  return {text, piece};
}

// A paragraph longer than the buffer does not overflow it: the lines it
// will be cut into anyway are written early. Cutting looks only at the
// front of the buffer, so the output is the same as from a buffer without
// bound.
void reflow_job::append_to_buffer(std::string_view text) {
  while (true) {
    const std::size_t free_at_end = buffer.size() - buffer_start_ - buffer_len;
    if (text.size() <= free_at_end) {
      std::memcpy(buffer.data() + buffer_start_ + buffer_len, text.data(), text.size());
      buffer_len = static_cast<std::uint16_t>(buffer_len + text.size());
      return;
    }
    if (buffer_start_ > 0) {
      std::memmove(buffer.data(), buffer.data() + buffer_start_, buffer_len);
      buffer_start_ = 0;
    } else if (buffer_len > break_column) {
      while (buffer_len > break_column) target.write_line(cut_piece());
    } else {
      std::memcpy(buffer.data() + buffer_len, text.data(), free_at_end);
      buffer_len = static_cast<std::uint16_t>(buffer_len + free_at_end);
      text.remove_prefix(free_at_end);
    }
  }
}

// A word hyphenated at the end of the buffered text is joined with this
// line; any other line follows after one space.
void reflow_job::append_paragraph_line() {
  if (ends_in_hyphenated_word(buffered()))
    --buffer_len;
  else
    append_to_buffer(" ");
  append_to_buffer(line);
}

void reflow_job::write_line_or_heading() {
  if (heading) {
    target.write_line({});
    target.write(heading_lead_in);
  }
  target.write_line(line);
  if (heading) {
    target.write_line({});
    heading = false;
  }
}

void reflow_job::split_lines() {
  start_line_pass();
  while (!source.eof()) {
    start_buffer();
    const raw_line raw = read_raw_line(source, buffer);
    buffer_len = static_cast<std::uint16_t>(raw.length);
    chars_done += raw.counted;
    last_char = raw.last_char;
    while (buffer_len > break_column) {
      line.assign(cut_piece());
      tidy_line();
      target.write_line(line);
    }
    line.assign(buffered());
    skip_leading_spaces(line);
    apply_dialogue_dash(*this);
    tidy_line();
    apply_heading_tests(*this, limits);
    apply_sentence_end(*this, ".?!:");
    write_line_or_heading();
    show_progress();
  }
  target.close();
}

void reflow_job::merge_paragraphs() {
  start_line_pass();
  while (!source.eof()) {
    source.read_whole_line(line);
    if (!line.empty()) heading = !has_lower_letter(line);
    chars_done += static_cast<std::uint32_t>(line.size());
    collapse_spaces(line);
    if (line.size() > 1 && line[0] == ' ') line[0] = '\t';
    if (line.empty() || line[0] == '\t' || heading) {
      if (heading) target.write_line({});
      target.write_line(prev_line);
      if (heading) {
        target.write_line({});
        heading = false;
      }
    } else {
      // A hyphen at the end stays: the word is joined whole, as a compound
      // word must be, and a broken one loses no letter.
      target.write(prev_line);
      if (!ends_in_hyphenated_word(prev_line)) target.write_char(' ');
    }
    std::swap(prev_line, line);
    show_progress();
  }
  target.write_line(prev_line);
  target.close();
}

void reflow_job::reflow_paragraphs() {
  start_line_pass();
  while (!source.eof()) {
    start_buffer();
    bool paragraph_ends = false;
    do {
      source.read_whole_line(line);
      chars_done += static_cast<std::uint32_t>(line.size());
      clean_golded_header(line);
      replace_quotes_and_spaces(line);
      tidy_line();
      append_paragraph_line();
      const bool all_capitals = !has_lower_letter(line);
      apply_sentence_end(*this, ".?!:)\"");
      paragraph_ends = all_capitals || new_paragraph;
    } while (!paragraph_ends && !source.eof());
    while (buffer_len > break_column) target.write_line(cut_piece());
    line.assign(buffered());
    apply_dialogue_dash(*this);
    apply_heading_tests(*this, limits);
    write_line_or_heading();
    show_progress();
  }
  target.close();
}

}  // namespace reformatter
