/*
 * The work mode decides which pass runs. A failed recoding ends with its failure box, and only a
 * finished one reaches the done box.
 */
#include "recoder/app/internal/run_item.h"

#include "recoder/app/internal/joined_parts.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/state.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/screens/message_boxes.h"

namespace recoder {
namespace {

void run_recoding() {
  const pass_screens screens{.working = show_working_box, .notice = show_failure};
  if (show_if_failed(run_recoding_pass(screens))) return;
  show_done_box();
  // Keeps the done box up until a key is pressed.
  file_manager::read_key();
}

}  // namespace

void run_menu_item() {
  if (state().work_mode == work_kind::edit_mode)
    run_editorial_pass();
  else
    run_recoding();
}

}  // namespace recoder
