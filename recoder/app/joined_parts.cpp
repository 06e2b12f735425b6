#include "recoder/app/joined_parts.h"

#include "file_manager/file_manager.h"
#include "file_manager/screen_toolkit.h"
#include "recoder/core/failure.h"
#include "recoder/core/state.h"
#include "recoder/screens/message_boxes.h"

namespace recoder {

std::string pick_text_file() {
  std::string picked;
  file_manager::run_file_manager(picked);
  return picked;
}

// Until the table loader joins, F9 leaves the user table as it is.
void load_user_table_from_file() {}

// Until the corrections join, only the refusal without a text is shown.
void run_editorial_pass() {
  if (state().slots[text_slot].loaded) return;
  show_failure(failure{failure_box::nothing_to_do});
}

}  // namespace recoder
