// The main loop's keys over the menu bar, and the pull-down step that opens
// the editorial and code-mode menus whenever the highlight reaches them.
#pragma once

namespace recoder {

// Opens the menu under the highlighted item if it has one, until the
// highlight rests on an item without a menu.
void pull_down_step();

// Reads keys until the user returns to the shell.
void run_main_loop();

}  // namespace recoder
