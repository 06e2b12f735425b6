// The file manager's function keys F1 to F9. Each ends the key loop with
// redraw or reread set, or does nothing where it does not apply.
#pragma once

#include <vector>

#include "recoder/file_manager/call_state.h"

namespace file_manager {

void show_help(call_state& call);             // F1
void show_information(call_state& call);      // F2
void view_entry(call_state& call);            // F3
void open_drive_selector(call_state& call);   // F4
void use_short_panel(call_state& call);       // F5
void use_long_panel(call_state& call);        // F6
void make_directory(call_state& call);        // F7
void delete_entry(call_state& call);          // F8
void set_active_directory(call_state& call);  // F9

// The drives that exist, A to L, as the select-disk service reports them.
// Leaves another drive current: the caller changes back.
std::vector<char> enumerate_drives();

}  // namespace file_manager
