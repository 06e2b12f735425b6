// The pop-ups the menu opens over itself and closes again: the help viewer,
// the calculator and the calendar. Each puts back every cell it covered and
// the console window it found; the menu keeps its own cursor around them.
#pragma once

#include <string_view>

namespace reformatter {

// Pages the help file `name` over the lower part of the screen; a help file
// found nowhere shows nothing.
void show_help(std::string_view name);
void run_calculator();
void run_calendar();

}  // namespace reformatter
