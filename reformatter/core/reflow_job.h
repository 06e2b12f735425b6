// The paragraph operations: cutting long lines at column 75, joining the
// lines of each paragraph into one, and reflowing paragraphs with their
// hyphenation removed (which also strips the header of a Golded letter).
#pragma once

#include <cstddef>
#include <string_view>

#include "reformatter/core/text_job.h"

namespace reformatter {

class reflow_job : public text_job {
 public:
  using text_job::text_job;

  // Spaces tidied; the first line of a new paragraph indented by two.
  virtual void tidy_line();
  virtual void split_lines();
  virtual void merge_paragraphs();
  void reflow_paragraphs();

 private:
  // The paragraph buffer holds buffer_len characters from buffer_start_:
  // cutting a piece off the front moves the start instead of the text.
  std::string_view buffered() const;
  void start_buffer();
  void append_to_buffer(std::string_view text);
  void append_paragraph_line();
  std::string_view cut_piece();
  void write_line_or_heading();

  std::size_t buffer_start_ = 0;
};

}  // namespace reformatter
