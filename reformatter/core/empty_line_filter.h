// Removing empty lines: the one in front of every text line, or every one
// but the first of each run. Lines of spaces count as empty.
#pragma once

#include "reformatter/core/text_job.h"

namespace reformatter {

class empty_line_filter : public text_job {
 public:
  using text_job::text_job;

  void remove_empty_lines();
  void collapse_empty_lines();

 private:
  // Both write one line late; `keep` decides from the pending line and the
  // one just read (whether each is empty) whether the pending line is
  // written.
  template <class Keep>
  void filter_lines(Keep keep);
  template <class Text, class Keep>
  void filter_lines(Text& text, Keep keep);
};

}  // namespace reformatter
