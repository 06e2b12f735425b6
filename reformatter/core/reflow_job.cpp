#include "reformatter/core/reflow_job.h"

#include <array>
#include <cstring>
#include <utility>

#include "reformatter/core/byte_scan.h"
#include "reformatter/core/paragraph_rules.h"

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

using char_map = std::array<char, 256>;

// Quotes from angle brackets, spaces from tabs and, when reflowing, from
// form feeds too.
constexpr char_map quotes_and_spaces(bool form_feed_too) {
  char_map map{};
  for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(c);
  map['<'] = map['>'] = '"';
  map['\t'] = ' ';
  if (form_feed_too) map['\f'] = ' ';
  return map;
}
constexpr char_map raw_chars = quotes_and_spaces(false), reflow_chars = quotes_and_spaces(true);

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

// A raw line is everything up to and including the next LF, less its CRs
// and LFs, with tabs as spaces and angle brackets as quotes; a "[" drops
// the rest of its source line and joins the next one on. The runs between
// the bytes that take a rule are copied whole. Every character read counts
// except the ones a "[" drops and the one read after them.
void reflow_job::read_raw_line() {
  start_buffer();
  last_char = 0;
  while (buffer_len < buffer.size()) {
    const std::string_view ahead = source.peek_block().substr(0, buffer.size() - buffer_len);
    if (ahead.empty()) return;
    const std::size_t run = find_first_of<'\n', '[', '\r', '\t', '<', '>'>(ahead);
    std::memcpy(buffer.data() + buffer_len, ahead.data(), run);
    buffer_len = static_cast<std::uint16_t>(buffer_len + run);
    chars_done += static_cast<std::uint32_t>(run);
    source.skip(run);
    if (run == ahead.size()) {
      last_char = ahead.back();
      continue;
    }
    char c = source.read_char();
    ++chars_done;
    if (c == '[') {
      if (!skip_to_next_source_line()) return;
      c = source.read_char();
    }
    last_char = raw_chars[static_cast<unsigned char>(c)];
    if (c == '\n') return;
    if (c != '\r') buffer[buffer_len++] = last_char;
  }
}

bool reflow_job::skip_to_next_source_line() {
  for (std::string_view block; !(block = source.peek_block()).empty();) {
    const auto* lf = static_cast<const char*>(std::memchr(block.data(), '\n', block.size()));
    if (lf != nullptr) {
      source.skip(static_cast<std::size_t>(lf - block.data()) + 1);
      return !source.eof();
    }
    source.skip(block.size());
  }
  return false;
}

void reflow_job::split_lines() {
  start_line_pass();
  while (!source.eof()) {
    read_raw_line();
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
