// The highlighted cell: where it starts after a drawing, and how the keys
// move it and scroll the list under it.
#pragma once

#include "recoder/file_manager/call_state.h"

namespace file_manager {

// The first entry that shows `remembered`; the parent cell when none does.
int remembered_index(const call_state& call);

// On the entry `remembered` names (the parent cell when none), on a page
// that shows it, highlighted.
void place_cursor(call_state& call);

// Moves by m entries: by one down a column, by a column sideways, to the
// first or the last entry, scrolling the page where the move leaves it.
void move_cursor(call_state& call, int m);

}  // namespace file_manager
