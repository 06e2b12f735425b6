// The pop-ups the menu opens over itself and closes again: the help viewer,
// the calculator and the calendar. Each keeps the menu's cursor and window
// as it found them.
#pragma once

#include <string_view>

namespace reformatter {

void show_help(std::string_view name);
void run_calculator();
void run_calendar();

}  // namespace reformatter
