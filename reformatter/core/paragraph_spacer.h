// Adding empty lines: every paragraph gets an empty line in front and a
// two-space indent, headings are centred between empty lines.
#pragma once

#include "reformatter/core/text_job.h"

namespace reformatter {

class paragraph_spacer : public text_job {
 public:
  using text_job::text_job;

  virtual void run();

 private:
  template <class Text>
  void space_text(Text& text);
  // Spaces tidied; a new paragraph's first line is preceded by an empty
  // line and indented by two.
  template <class Text>
  void tidy_line(Text& text);
};

}  // namespace reformatter
