/*
 * Lets the user pick a recoding table and loads it: the file manager supplies a path, the reader
 * tries it, and a box reports the result.
 */
#include "recoder/screens/edit_user_table.h"

#include <string>

#include "platform/runtime/cp866.h"
#include "recoder/core/state.h"
#include "recoder/core/user_table.h"
#include "recoder/file_manager/file_manager.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"
#include "recoder/screens/message_boxes.h"

namespace recoder {

void load_user_table() {
  program_state& s = state();
  s.user_table_loaded = false;
  s.user_table = identity_table();
  file_manager::shared().prompt_line = std::string(" Шеф, мы ищем файл с таблицей пеpекодиpовки "_cp866);
  std::string picked;
  file_manager::run_file_manager(picked);
  // No name was picked, so the cleared table stays and no box appears.
  if (picked.empty()) return;
  show_reading_box();
  const outcome result = read_user_table(picked);
  // An outcome with a value carries a failure; an empty one means success.
  if (!result) {
    show_done_box();
    file_manager::read_key();
    return;
  }
  show_failure(*result);
  // A missing or empty file has loaded nothing either.
  if (result->box == failure_box::not_found) show_failure(failure{failure_box::nothing_to_do});
}

}  // namespace recoder
