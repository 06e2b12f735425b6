/*
 * Reads a text line by line and writes it back with paragraphs opened and headings set apart. What
 * one line does to the next travels in the new_paragraph flag, while `heading` concerns the
 * current line and is cleared once that line is written.
 */
#include "reformatter/core/paragraph_spacer.h"

#include "reformatter/core/internal/line_text.h"
#include "reformatter/core/internal/paragraph_rules.h"

namespace reformatter {

namespace {

constexpr heading_limits limits{5, 10};
constexpr std::size_t centred_below = 75;
constexpr std::size_t centre_column = 40;

}  // namespace

template <class Text>
void paragraph_spacer::tidy_line(Text& text) {
  tidy_spaces(text.line);
  // An empty line leaves the flag set, so the paragraph opens at the next line that has text.
  if (new_paragraph && !text.line.empty()) {
    text.target.write_line({});
    text.line.insert(0, 2, ' ');
    new_paragraph = false;
  }
}

template <class Text>
void paragraph_spacer::space_text(Text& text) {
  auto& line = text.line;
  start_line_pass();
  while (!text.source.eof()) {
    text.source.read_whole_line(line);
    // Inserting the dialogue space changes no letter, so the heading test
    // may follow the whole dash rule.
    apply_dialogue_dash(*this, line);
    if (!line.empty()) heading = !has_lower_letter(line);
    tidy_line(text);
    apply_heading_tests(*this, line, limits);
    // This follows tidy_line because the flag it may set is meant for the next line, not for this
    // one.
    apply_sentence_end(*this, line, ".?!:");
    if (heading) {
      text.target.write_line({});
      // Below 75 characters the half length is at most 37, so the unsigned subtraction leaves at
      // least 3 spaces; a line of 20 gets 40 - 10 = 30.
      if (line.size() < centred_below) text.target.write(typename Text::string(centre_column - line.size() / 2, ' '));
    }
    text.target.write_line(line);
    if (heading) {
      text.target.write_line({});
      heading = false;
    }
    chars_done += static_cast<std::uint32_t>(line.size());
    text.show_progress();
  }
  text.target.close();
}

void paragraph_spacer::run() {
  on_lines(*this, [&](auto& text) { space_text(text); });
}

}  // namespace reformatter
