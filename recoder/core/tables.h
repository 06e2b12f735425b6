// The nine tables a byte of the text goes through. CP866 is the hub: each
// table leads from it or to it. Between CP866 and KOI8-R, Windows-1251 and
// ISO 8859-5 the 64 letters А-Я, а-я sit where the published code pages put
// them, and every other byte of the upper half (pseudographics, Ё, ё, the
// signs) moves in whole blocks, so that the box-drawing characters survive
// the trip through another code page and back. The blocks are kept whole on
// purpose, and with them two odd values users have files of: KOI8-R 0xBF
// comes back as Ъ (0x9A), and Windows-1251 Ё (0xA8) becomes a box-drawing
// character (0xD8).
#pragma once

#include "recoder/core/state.h"

namespace recoder {

inline constexpr int table_state_count = 9;
inline constexpr int user_table_state = 8;

// The built-in table of a state 0..7 (0 and anything unknown: identity).
// State 8 is the user's table and is not built here.
byte_table built_in_table(int table_state);

// current_table := the table of table_state; a table_state outside 0..8
// is first set to 0.
void rebuild_table();

}  // namespace recoder
