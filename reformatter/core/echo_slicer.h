// Cuts the text into numbered parts small enough to post one by one as
// echo messages: NAME.000, NAME.001 and so on beside the file, which itself
// stays as it is and gets no backup. The parts take their names together
// once the last is written whole; a part name that holds a file this run
// did not make for the same text is refused before any part appears.
#pragma once

#include <string>

#include "reformatter/core/text_job.h"

namespace reformatter {

class echo_slicer : public text_job {
 public:
  // Opens state().file_name as the source and nothing else; the parts are
  // named after, and lie beside, the file its symbolic links reach. A file whose
  // own name is one of its part names, or whose part names would not fit
  // 79 characters, is refused before any part is created: a box says why
  // and, after a key, the program stops with runtime error backup_refused.
  echo_slicer();

  virtual void run();

  // A part is closed at the first empty line after more than soft_limit
  // characters, and after the first line that follows more than hard_limit.
  static constexpr unsigned soft_limit = 10000, hard_limit = 20000;
  // Three digits name parts 000 to 999; a text that needs more goes on in
  // the last part, so that no part is named twice.
  static constexpr unsigned last_part = 999;

 private:
  void refuse_part_in_the_way(const std::string& name);
  template <class Text>
  void slice_text(Text& text);
};

}  // namespace reformatter
