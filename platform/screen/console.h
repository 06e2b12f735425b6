// The run-time library's window console: a current window in screen
// coordinates inside which the cursor moves (from 1, window-relative),
// text is written with the current colours, wraps at the right edge and
// scrolls at the bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// A request that does not fit on the screen, or whose corners are swapped,
// is ignored and the previous window stays. The cursor goes to the window's
// top-left corner.
void window(int left, int top, int right, int bottom);
int window_left();
int window_top();
int window_right();
int window_bottom();

void clear_screen();   // the window, in the current colours; cursor to 1,1
void clear_to_eol();   // from the cursor to the window's right edge
void go_to_xy(int x, int y);  // ignored when outside the window
int where_x();
int where_y();

// The sixteen colours of the PC's text screen, by their numbers.
inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, light_grey = 7,
                     dark_grey = 8, light_blue = 9, light_green = 10, light_cyan = 11, light_red = 12,
                     light_magenta = 13, yellow = 14, white = 15;

// Above 15 the text blinks in colour mod 16; the background keeps its low
// three bits.
void text_color(int color);
void text_background(int color);
std::uint8_t text_attr();
void set_text_attr(std::uint8_t attribute);

// CP866 bytes. CR, LF, BS and BEL act as on the DOS console; every other
// byte is put on screen as its glyph.
void write(std::string_view text);
void write_char(char c);
void write_line(std::string_view text = {});  // text, then CR LF

// Line input with echo; Backspace takes back a character, Enter ends it,
// Esc abandons it (nothing is given). At most max_length characters are
// kept.
std::optional<std::string> read_line(std::size_t max_length);

// Back to start-up state: whole-screen window, light grey on black.
void reset();

}  // namespace console
