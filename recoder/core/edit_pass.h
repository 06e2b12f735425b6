// The editorial pass: the chosen correction written to NAME.777 (NAME.888
// when the text is NAME.777 itself), then the text becomes NAME.sav and the
// corrected file takes its name and is loaded again.
#pragma once

#include <functional>
#include <string_view>

#include "recoder/core/edit_operations.h"
#include "recoder/core/edit_window.h"
#include "recoder/core/failure.h"

namespace recoder {

// What the screens show while the pass runs.
struct edit_pass_screens {
  std::function<void()> working;  // the working box, once the output is about to be opened
  notice_sink notice;             // the low-space warning; waits for a key
  // The fixes box (operations 1 to 8) or the counts box (9 and 10), after
  // the corrected text is written whole; waits for a key.
  std::function<void(int op, const edit_counts&)> result;
  // The load of the renamed, corrected text: reading box, slot, preview.
  std::function<void(std::string_view)> load_text;
};

// Seeks the text slot to its first byte, opens the output `edited` and
// brings the text's first bytes into view. A failed seek is a write_error
// box and nothing is written.
outcome start_window(look_ahead_window& window, std::string_view edited, const edit_pass_screens& screens);

// Runs edit_op over the loaded text and replaces the text with its result;
// a text loaded through a symbolic link is replaced where the link points.
// Boxes that come back:
// - before anything is written: nothing_to_do (no text); cannot_delete for
//   the backup when it would be the text itself (a ".sav" text) or is no
//   plain file; cannot_open for a read-only text, or when the output would
//   reach it;
// - from writing: those of slot_open_write (cannot_open also while another
//   pass writes the same output), write_error for a failed write, read or
//   seek (the output is closed, no file is renamed);
// - from the renames: cannot_delete (the old backup), cannot_rename.
// After any failure the text is loaded again under its own name, unless
// the last rename failed and the text could not be put back either (it is
// then only under its backup name, and no text is loaded). A stop unwinds
// through it before the corrected file has the text's name and removes
// that file; the text stays as it was.
outcome run_edit_pass(const edit_pass_screens& screens);

}  // namespace recoder
