// The current directory read into the call's list, and the list's order.
#pragma once

#include "recoder/file_manager/call_state.h"

namespace file_manager {

// Lists every entry of the current directory but those whose names begin
// with "." after the parent cell; a volume label sets the label instead.
// access_denied, with the list left as it was, when the host refuses to
// list the directory.
int read_directory(call_state& call);

// Directories first, each group by display form; slot 0 stays.
void sort_entries(call_state& call);

}  // namespace file_manager
