// F9: the user picks a table file in the file manager, and the table is
// read into user_table with the box that says how it went.
#pragma once

namespace recoder {

// Clears the user table first, so that cancelling the file manager or a
// table that fails leaves none loaded. The caller redraws the screen.
void load_user_table();

}  // namespace recoder
