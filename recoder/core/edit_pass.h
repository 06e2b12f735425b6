// The editorial pass: the chosen correction written beside the text under a
// temporary name (dos::replace_file), then the corrected file takes the
// text's name, the text becoming NAME.sav at that instant, and is loaded
// again. The text is locked against every other rewriter from before its
// first byte is read until then.
#pragma once

#include <functional>
#include <string_view>

#include "recoder/core/edit_operations.h"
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

// Runs edit_op over the loaded text and replaces the text with its result;
// a text loaded through a symbolic link is replaced where the link points.
// Boxes that come back:
// - before anything is written: nothing_to_do (no text); cannot_delete for
//   the backup when it would be the text itself (a ".sav" text) or is no
//   plain file; cannot_open for a read-only text;
// - those of slot_open_rewrite: cannot_open with number sharing_violation
//   while another program (another recoder, QAX_TEXT, encsniff) rewrites
//   the text; cannot_delete naming the other text when this run made the
//   backup for it; low_space_refused;
// - write_error for a failed write, read or seek;
// - from slot_place: those above, cannot_rename, write_error.
// After any failure nothing has changed on the disk, and the text is loaded
// again under its own name. A stop or a kill at any point leaves the text
// and its backup as they were, or both as after the pass.
outcome run_edit_pass(const edit_pass_screens& screens);

}  // namespace recoder
