#include "recoder/app/joined_parts.h"

#include "file_manager/screen_toolkit.h"
#include "recoder/core/failure.h"
#include "recoder/core/state.h"
#include "recoder/screens/message_boxes.h"

namespace recoder {

// Until the file manager joins, nothing is picked and item 1 changes nothing.
std::string pick_text_file() { return {}; }

// Until the table loader joins, F9 leaves the user table as it is.
void load_user_table_from_file() {}

// Until the corrections join, only the refusal without a text is shown.
void run_editorial_pass() {
  if (state().slots[text_slot].loaded) return;
  show_failure(failure{failure_box::nothing_to_do});
}

}  // namespace recoder
