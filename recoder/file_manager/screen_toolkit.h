// The screen and keyboard routines the file manager and the recoder's
// screens share: double-line boxes, a vertical menu, a yes/no question, the
// function-key bar, key reading and the text cursor's shape. They work in
// the console's current window, with positions counted from 1 inside it.
#pragma once

#include <cstdint>
#include <string_view>

#include "recoder/file_manager/toolkit_state.h"

namespace file_manager {

// The BIOS cursor shape: start line in the high byte, end line in the low.
inline constexpr std::uint16_t hidden_cursor_shape = 0x2000;
std::uint16_t get_cursor_shape();
void set_cursor_shape(std::uint16_t shape);

// Background first, then the text colour (above 15 blinks).
void set_colors(int fg, int bg);

// A key from the keyboard; an extended key gives 0, then its scan code.
char wait_key();
// last_key := wait_key(); after a 0, last_scan := wait_key().
void read_key();

// CP866 lower case of A-Z and А-Я; everything else, Ё included, stays.
void lower_char(char& ch);

// The window over the whole width and rows 1 to screen_rows.
void whole_screen_window();

// 80x25 colour text: screen cleared, whole-screen window, start-up colours,
// cursor hidden.
void reset_screen();

// Writes CP866 bytes at the cursor like the console does, wrapping at the
// window's edge, but every byte shows as its glyph: a carriage return, line
// feed, backspace or bell that came from a file neither moves the cursor
// nor rings. Text from files goes this way.
void write_glyphs(std::string_view cp866_text);

// A double-line frame from column 2 to w of the window x..x+w, y..y+h,
// cleared in bg. The window stays set to the box for its texts; a box that
// does not fit on the screen keeps the previous window.
void draw_box(int x, int y, int w, int h, int fg, int bg);

// " ДA " at (x, y) and " HET " at (x + 6, y); Left and Right (or K and M)
// swap the answer, Enter takes it, Esc says no. Starts on yes.
bool ask_yes_no(int x, int y, int c1, int c2);

// Offers menu lines 1..count at (x, y), step rows apart, highlighting line
// `start` (count when start is larger). Gives 0 for Esc (and when not
// interactive), n for Enter on line n, and 100 + n for a function or arrow
// key on line n, with `key` saying which: 1..12 for F1..F10 and the two
// codes after them, 21 for Left, 23 for Right.
inline constexpr int chose_with_key = 100;
inline constexpr std::uint8_t left_key = 21, right_key = 23;
int choose_line(std::uint8_t& key, int count, int start, int x, int y, int step, int fg, int fg_hi,
                int bg, int bg_hi, bool interactive);

// Labels 1..9 six blanks, label 10 five.
void clear_key_labels();
// The key numbers and labels on the last of screen_rows rows.
void draw_key_bar();

}  // namespace file_manager
