// The paragraph operations: cutting long lines at column 75, joining the
// lines of each paragraph into one, and reflowing paragraphs with their
// hyphenation removed (which also strips the header of a Golded letter).
#pragma once

#include <cstddef>

#include "reformatter/core/text_job.h"

namespace reformatter {

class reflow_job : public text_job {
 public:
  using text_job::text_job;

  virtual void split_lines();
  virtual void merge_paragraphs();
  void reflow_paragraphs();

 private:
  // Each operation over the characters of either kind of text (see
  // internal/line_text.h).
  template <class Text>
  void split_text(Text& text);
  template <class Text>
  void merge_text(Text& text);
  template <class Text>
  void reflow_text(Text& text);

  // Spaces tidied; the first line of a new paragraph indented by two.
  template <class String>
  void tidy_line(String& line);
  // The paragraph buffer holds buffer_len characters from buffer_start_:
  // cutting a piece off the front moves the start instead of the text.
  template <class Text>
  auto buffered(const Text& text) const;
  void start_buffer();
  template <class Text, class View>
  void append_to_buffer(Text& text, View more);
  template <class Text>
  void append_paragraph_line(Text& text);
  template <class Text>
  auto cut_piece(Text& text);
  template <class Text>
  void write_line_or_heading(Text& text);

  std::size_t buffer_start_ = 0;
};

}  // namespace reformatter
