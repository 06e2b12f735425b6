// The BIOS keyboard as the run-time library offers it.
#pragma once

namespace keyboard {

// Waits for a key. A plain key gives its CP866 character; an extended key
// gives 0 and its scan code on the next call.
char read_key();

// True as soon as a key (or the second half of an extended one) is
// waiting, without taking it; false when none came within `milliseconds`
// (0: the BIOS test, no wait). The screen is shown before the wait, as for
// a delay, so that an animation can wait for its next frame and a key alike.
bool key_pressed_within(int milliseconds);

namespace scan {
inline constexpr char f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40, f7 = 0x41,
                      f8 = 0x42, f9 = 0x43, f10 = 0x44;
inline constexpr char shift_f3 = 0x56, alt_x = 0x2D;
inline constexpr char home = 0x47, up = 0x48, page_up = 0x49, left = 0x4B, right = 0x4D, end = 0x4F,
                      down = 0x50, page_down = 0x51, keypad_5 = 0x4C;
}  // namespace scan

inline constexpr char enter = 13, escape = 27, backspace = 8, tab = 9;

}  // namespace keyboard
