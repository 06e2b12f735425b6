/*
 * Turns the choice and page held in the shared state into a call: the file dialog, the operation
 * found for that position, or show_missing_block when there is nothing to run.
 */
#include "reformatter/app/internal/operation_dispatch.h"

#include "reformatter/core/file_exists.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/text_operations.h"
#include "reformatter/screens/closing_screens.h"
#include "reformatter/screens/file_dialog.h"
#include "reformatter/screens/menu_screen.h"

namespace reformatter {
namespace {

void load_other_file() {
  auto& s = state();
  choose_file(s.picked_file);
  s.file_name = s.picked_file.dialog_result;
  // Zero ends the menu loop in run_qax_text.
  if (!file_exists(s.file_name)) s.menu_choice = 0;
}

}  // namespace

void dispatch_menu_choice() {
  const auto& s = state();
  if (s.menu_choice == load_another_file) {
    load_other_file();
  } else if (const text_operation* row = operation_at(s.normal_mode, s.menu_choice); row && row->run) {
    row->run();
  } else {
    show_missing_block();
  }
}

}  // namespace reformatter
