// The viewer's one screen: the text over 24 rows, a status row under it,
// paged by the keys until one of the keys that end it.
#pragma once

#include <string_view>

namespace viewer {

inline constexpr int text_rows_shown = 24;
inline constexpr int status_row = 25;

// Shows the file at dos_path until Esc, q, F10 or F3. 0, or 1 when the file cannot be
// read (after saying so on the screen and waiting for a key).
int run_viewer(std::string_view dos_path);

}  // namespace viewer
