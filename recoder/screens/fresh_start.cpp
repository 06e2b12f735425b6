/*
 * Resets the file manager and the core state first, then rebuilds the table and resets the
 * preview.
 */
#include "recoder/screens/fresh_start.h"

#include "recoder/core/state.h"
#include "recoder/core/tables.h"
#include "recoder/file_manager/shared_state.h"
#include "recoder/screens/preview.h"

namespace recoder {

void reset_recoder() {
  file_manager::reset_file_manager();
  reset_state();
  rebuild_table();
  reset_preview();
}

}  // namespace recoder
