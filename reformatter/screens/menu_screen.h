// The reformatter's main menu.
#pragma once

#include <cstdint>

namespace reformatter {

// 1 to 10: the position taken; 86: Shift-F3; 0: Esc or a missing file.
std::uint8_t run_menu(std::uint8_t initial);

}  // namespace reformatter
