// The rules by which the line and paragraph operations recognise the shape
// of a text: small letters, dialogue lines, headings and sentence ends. They
// work on the job's `line`, `heading` and `new_paragraph`.
#pragma once

#include <string>
#include <string_view>

#include "reformatter/core/text_job.h"

namespace reformatter {

// Latin a to z and the Cyrillic small letters а to я; ё is not one.
bool is_lower_letter(char c);
bool has_lower_letter(std::string_view text);

// Every run of spaces becomes one space.
void collapse_spaces(std::string& line);

// The part of tidying that both tidy_line bodies share: no spaces at either
// end (a line of spaces keeps one) and no two spaces in a row.
void tidy_spaces(std::string& line);

// A word broken at the line end: a "-" after a letter (anything above the
// Latin A), not a dash after a space or a digit.
bool ends_in_hyphenated_word(std::string_view text);

// A line starting "-" gets a space after the dash; a dash followed by a
// letter other than A opens a paragraph.
void apply_dialogue_dash(text_job& job);

// A short line that starts like a numeral, or a short line holding a
// chapter word after its first position, is a heading and ends the
// paragraph before it.
struct heading_limits {
  std::size_t numeral;
  std::size_t chapter;
};
void apply_heading_tests(text_job& job, heading_limits limits);

// An empty line, or one ending in one of `sentence_ends`, ends a paragraph.
void apply_sentence_end(text_job& job, std::string_view sentence_ends);

}  // namespace reformatter
