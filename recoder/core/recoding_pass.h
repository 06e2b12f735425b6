// The recoding pass: the loaded text file, read from its first byte to its
// last, written beside it under its name with the code mode's extension.
// The text itself is never changed and stays loaded.
#pragma once

#include <functional>

#include "recoder/core/failure.h"

namespace recoder {

// What the screens show while a pass runs.
struct pass_screens {
  std::function<void()> working;  // the working box, once the pass has work to do
  notice_sink notice;             // the low-space warning; waits for a key
};

// Nothing when the output is written whole (the caller shows the done box
// and waits); otherwise the box that stopped it: nothing_to_do (no text,
// mode 1, or mode 12 without a user table), cannot_open (a directory, or
// the output would overwrite the text itself), low_space_refused, or
// write_error (attributes, creation, a failed write or a failed read; the
// output is then closed and holds what was written before). A stop
// unwinds through it and removes the output.
outcome run_recoding_pass(const pass_screens& screens);

}  // namespace recoder
