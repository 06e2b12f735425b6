/*
 * Connects the core's edit pass to the screen: the pass gets the boxes and the text loader as
 * callbacks, and a failure it returns is shown afterwards.
 */
#include "recoder/screens/edit_pass_screen.h"

#include "recoder/core/edit_pass.h"
#include "recoder/screens/message_boxes.h"
#include "recoder/screens/text_loading.h"

namespace recoder {

namespace {

void show_result(int op, const edit_counts& counts) {
  // Operations below glue_lines report a single count, the rest four, so the order of the
  // operation numbers matters here.
  if (op < glue_lines)
    show_fixes_box(counts.fix_count);
  else
    show_counts_box({.dos_hyphens = counts.dos_hyphens,
                     .dos_joins = counts.dos_joins,
                     .unix_hyphens = counts.unix_hyphens,
                     .unix_joins = counts.unix_joins});
}

}  // namespace

void run_edit_pass() {
  const edit_pass_screens screens{.working = show_working_box,
                                  .notice = show_failure,
                                  .result = show_result,
                                  .load_text = [](std::string_view name) { load_text_file(name); }};
  show_if_failed(run_edit_pass(screens));
}

}  // namespace recoder
