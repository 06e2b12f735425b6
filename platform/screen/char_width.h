// How many screen columns a character takes, as a UTF-8 terminal (and
// curses on it) counts them: 2 for the wide characters of East Asian
// scripts and emoji, 0 for a combining mark, which joins the character
// before it, 1 for the rest; -1 for a character that cannot be shown (a
// control, an unassigned code point).
#pragma once

namespace video {

int char_width(char32_t c);

}  // namespace video
