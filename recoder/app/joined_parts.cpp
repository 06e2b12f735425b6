/*
 * Each call is passed straight to the part that does the work; a pick left unfilled comes back as
 * the empty string.
 */
#include "recoder/app/internal/joined_parts.h"

#include "recoder/file_manager/file_manager.h"
#include "recoder/screens/edit_pass_screen.h"
#include "recoder/screens/edit_user_table.h"

namespace recoder {

std::string pick_text_file() {
  std::string picked;
  file_manager::run_file_manager(picked);
  return picked;
}

void load_user_table_from_file() { load_user_table(); }

void run_editorial_pass() { run_edit_pass(); }

}  // namespace recoder
