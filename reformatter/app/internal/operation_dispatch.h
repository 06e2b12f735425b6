// What each menu position runs, on either page of the menu.
#pragma once

namespace reformatter {

// Runs what state().menu_choice stands for on the page state().normal_mode
// selects. Shift-F3 loads another file through the dialog, and sets
// menu_choice to 0 when that file cannot be worked on.
void dispatch_menu_choice();

}  // namespace reformatter
