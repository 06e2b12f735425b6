/*
 * Rewrites a text line by line with empty lines between paragraphs and around headings. The order
 * of the steps carries the logic: the dash rule runs before tidying and so opens a paragraph at
 * its own line, while the heading and sentence-end tests run after it and so act on the next one.
 */
#include "reformatter/core/paragraph_spacer.h"

#include "reformatter/core/internal/paragraph_rules.h"

namespace reformatter {

namespace {

constexpr heading_limits limits{5, 10};
constexpr std::size_t centred_below = 75;
constexpr std::size_t centre_column = 40;

}  // namespace

void paragraph_spacer::tidy_line() {
  tidy_spaces(line);
  // An empty line leaves the flag standing, so the indent waits for the next line with text.
  if (new_paragraph && !line.empty()) {
    target.write_line({});
    line.insert(0, "  ");
    new_paragraph = false;
  }
}

void paragraph_spacer::run() {
  start_line_pass();
  while (!source.eof()) {
    source.read_whole_line(line);
    // Inserting the dialogue space changes no letter, so the heading test
    // may follow the whole dash rule.
    apply_dialogue_dash(*this);
    if (!line.empty()) heading = !has_lower_letter(line);
    tidy_line();
    apply_heading_tests(*this, limits);
    apply_sentence_end(*this, ".?!:");
    if (heading) {
      target.write_line({});
      // A line of 20 characters gets 40 - 10 = 30 spaces. Below 75 characters the half is at most
      // 37, so the subtraction cannot wrap.
      if (line.size() < centred_below) target.write(std::string(centre_column - line.size() / 2, ' '));
    }
    target.write_line(line);
    if (heading) {
      target.write_line({});
      heading = false;
    }
    chars_done += static_cast<std::uint32_t>(line.size());
    show_progress();
  }
  target.close();
}

}  // namespace reformatter
