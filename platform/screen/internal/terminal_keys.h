// What the PC keyboard would have given for a key read from the terminal:
// the bytes of the DOS key stream (one character, or 0 and a scan code).
#pragma once

#include <string>
#include <string_view>

namespace platform::terminal_keys {

// A curses function-key code (KEY_F(1), KEY_HOME, ...); empty when the PC
// keyboard has no such key.
std::string from_key_code(int code);

// A typed character (Unicode): its CP866 byte, with the terminal's forms of
// Enter and Backspace turned into the PC's; empty when CP866 lacks it.
std::string from_character(char32_t c);

// A key sequence the terminal description did not name (a terminal whose
// TERM says something else, or a keypad key, which is always read this way),
// given without its Esc: "[1~", "OH", "[1;2R", "Oq". Empty for a sequence of
// no PC key.
std::string from_escape_sequence(std::string_view sequence);

// The key Alt and `c` give together; empty when that is no Alt key.
std::string with_alt(char32_t c);

}  // namespace platform::terminal_keys
