#include "reformatter/core/reflow_job.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "reformatter/core/internal/byte_scan.h"
#include "reformatter/core/internal/line_text.h"
#include "reformatter/core/internal/paragraph_rules.h"
#include "reformatter/core/internal/raw_line.h"

namespace reformatter {

namespace {

constexpr std::size_t break_column = 75;
constexpr std::size_t piece_without_space = 74;
constexpr std::size_t heading_lead_in = 32;  // spaces
constexpr heading_limits limits{10, 15};
constexpr unsigned char golded_rule = 0xC4;  // ─

template <class String>
bool starts_with_bytes(const String& line, std::string_view prefix) {
  return line.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), line.begin(), [](char p, auto c) {
           return paragraph_rules::value(c) == static_cast<unsigned char>(p);
         });
}

// The header lines of a Golded letter: the labels go, and of the values only
// the sender and the subject are worth keeping.
template <class String>
void clean_golded_header(String& line) {
  auto starts = [&](std::string_view prefix) { return starts_with_bytes(line, prefix); };
  if (starts("\xC4 [")) line.clear();
  if (starts(" Msg  : ")) line.clear();
  if (starts(" From : ")) line.erase(0, 8);
  if (starts(" To   : ")) line.clear();
  if (starts(" Subj : ")) line.erase(0, 8);
  if (line.size() == 80 &&
      std::all_of(line.begin(), line.end(), [](auto c) { return paragraph_rules::value(c) == golded_rule; }))
    line.clear();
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

template <class String>
void replace_quotes_and_spaces(String& line) {
  if constexpr (sizeof(typename String::value_type) == 1) {
    const std::size_t first = find_first_of<'<', '>', '\t', '\f'>(line);
    for (std::size_t i = first; i < line.size(); ++i) line[i] = reflow_chars[static_cast<unsigned char>(line[i])];
  } else {
    const std::size_t first = find_first_unit_of<'<', '>', '\t', '\f'>(line.data(), line.size());
    for (std::size_t i = first; i < line.size(); ++i)
      if (line[i] < 0x100) line[i] = static_cast<unsigned char>(reflow_chars[line[i]]);
  }
}

template <class String>
void skip_leading_spaces(String& line) {
  const auto first = line.find_first_not_of(' ');
  const auto keep_one = line.empty() ? 0 : line.size() - 1;
  line.erase(0, first == String::npos ? keep_one : first);
}

}  // namespace

template <class String>
void reflow_job::tidy_line(String& line) {
  tidy_spaces(line);
  if (new_paragraph && !line.empty()) {
    line.insert(0, 2, ' ');
    new_paragraph = false;
  }
}

template <class Text>
auto reflow_job::buffered(const Text& text) const {
  return std::basic_string_view<typename Text::unit>(text.buffer.data() + buffer_start_, buffer_len);
}

void reflow_job::start_buffer() {
  buffer_start_ = 0;
  buffer_len = 0;
}

// Cuts the next line off the front of the buffer: before the last space up
// to the break column, or 74 characters when there is none.
template <class Text>
auto reflow_job::cut_piece(Text& text) {
  const auto* front = text.buffer.data() + buffer_start_;
  break_pos = break_column;
  while (front[break_pos - 1] != ' ' && break_pos > 1) --break_pos;
  const bool at_space = break_pos >= 2;
  const std::size_t piece = at_space ? break_pos - 1u : piece_without_space;
  const std::size_t removed = at_space ? break_pos : piece_without_space;
  buffer_start_ += removed;
  buffer_len = static_cast<std::uint16_t>(buffer_len - removed);
  return std::basic_string_view<typename Text::unit>(front, piece);
}

// A paragraph longer than the buffer does not overflow it: the lines it
// will be cut into anyway are written early. Cutting looks only at the
// front of the buffer, so the output is the same as from a buffer without
// bound.
template <class Text, class View>
void reflow_job::append_to_buffer(Text& text, View more) {
  auto* const base = text.buffer.data();
  while (true) {
    const std::size_t free_at_end = text.buffer.size() - buffer_start_ - buffer_len;
    if (more.size() <= free_at_end) {
      std::copy_n(more.data(), more.size(), base + buffer_start_ + buffer_len);
      buffer_len = static_cast<std::uint16_t>(buffer_len + more.size());
      return;
    }
    if (buffer_start_ > 0) {
      std::copy_n(base + buffer_start_, buffer_len, base);
      buffer_start_ = 0;
    } else if (buffer_len > break_column) {
      while (buffer_len > break_column) text.target.write_line(cut_piece(text));
    } else {
      std::copy_n(more.data(), free_at_end, base + buffer_len);
      buffer_len = static_cast<std::uint16_t>(buffer_len + free_at_end);
      more.remove_prefix(free_at_end);
    }
  }
}

// A word hyphenated at the end of the buffered text is joined with this
// line; any other line follows after one space.
template <class Text>
void reflow_job::append_paragraph_line(Text& text) {
  using view = std::basic_string_view<typename Text::unit>;
  static constexpr typename Text::unit space = ' ';
  if (ends_in_hyphenated_word(buffered(text)))
    --buffer_len;
  else
    append_to_buffer(text, view(&space, 1));
  append_to_buffer(text, view(text.line));
}

template <class Text>
void reflow_job::write_line_or_heading(Text& text) {
  if (heading) {
    text.target.write_line({});
    text.target.write(typename Text::string(heading_lead_in, ' '));
  }
  text.target.write_line(text.line);
  if (heading) {
    text.target.write_line({});
    heading = false;
  }
}

template <class Text>
void reflow_job::split_text(Text& text) {
  auto& line = text.line;
  start_line_pass();
  while (!text.source.eof()) {
    start_buffer();
    const auto raw = read_raw_line(text.source, text.buffer);
    buffer_len = static_cast<std::uint16_t>(raw.length);
    chars_done += raw.counted;
    if constexpr (sizeof raw.last_char == 1) last_char = raw.last_char;
    while (buffer_len > break_column) {
      line.assign(cut_piece(text));
      tidy_line(line);
      text.target.write_line(line);
    }
    line.assign(buffered(text));
    skip_leading_spaces(line);
    apply_dialogue_dash(*this, line);
    tidy_line(line);
    apply_heading_tests(*this, line, limits);
    apply_sentence_end(*this, line, ".?!:");
    write_line_or_heading(text);
    text.show_progress();
  }
  text.target.close();
}

template <class Text>
void reflow_job::merge_text(Text& text) {
  auto& line = text.line;
  auto& prev_line = text.prev_line;
  start_line_pass();
  while (!text.source.eof()) {
    text.source.read_whole_line(line);
    if (!line.empty()) heading = !has_lower_letter(line);
    chars_done += static_cast<std::uint32_t>(line.size());
    collapse_spaces(line);
    if (line.size() > 1 && line[0] == ' ') line[0] = '\t';
    if (line.empty() || line[0] == '\t' || heading) {
      if (heading) text.target.write_line({});
      text.target.write_line(prev_line);
      if (heading) {
        text.target.write_line({});
        heading = false;
      }
    } else {
      // A hyphen at the end stays: the word is joined whole, as a compound
      // word must be, and a broken one loses no letter.
      text.target.write(prev_line);
      if (!ends_in_hyphenated_word(std::basic_string_view<typename Text::unit>(prev_line))) text.target.write_char(' ');
    }
    std::swap(prev_line, line);
    text.show_progress();
  }
  text.target.write_line(prev_line);
  text.target.close();
}

template <class Text>
void reflow_job::reflow_text(Text& text) {
  auto& line = text.line;
  start_line_pass();
  while (!text.source.eof()) {
    start_buffer();
    bool paragraph_ends = false;
    do {
      text.source.read_whole_line(line);
      chars_done += static_cast<std::uint32_t>(line.size());
      clean_golded_header(line);
      replace_quotes_and_spaces(line);
      tidy_line(line);
      append_paragraph_line(text);
      const bool all_capitals = !has_lower_letter(line);
      apply_sentence_end(*this, line, ".?!:)\"");
      paragraph_ends = all_capitals || new_paragraph;
    } while (!paragraph_ends && !text.source.eof());
    while (buffer_len > break_column) text.target.write_line(cut_piece(text));
    line.assign(buffered(text));
    apply_dialogue_dash(*this, line);
    apply_heading_tests(*this, line, limits);
    write_line_or_heading(text);
    text.show_progress();
  }
  text.target.close();
}

void reflow_job::split_lines() {
  on_lines(*this, [&](auto& text) { split_text(text); });
}

void reflow_job::merge_paragraphs() {
  on_lines(*this, [&](auto& text) { merge_text(text); });
}

void reflow_job::reflow_paragraphs() {
  on_lines(*this, [&](auto& text) { reflow_text(text); });
}

}  // namespace reformatter
