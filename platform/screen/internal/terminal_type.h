// The terminal type TERM names, as the terminal database describes it. A
// full screen needs a type the database knows that can put the cursor
// where it is told; on any other (dumb, or one no description exists for)
// the screen would come out as one run-on line.
#pragma once

namespace platform::terminal_type {

enum class fitness { usable, unknown, no_cursor_addressing };

// Looks the type up without starting curses on the terminal.
fitness of_terminal();

}  // namespace platform::terminal_type
