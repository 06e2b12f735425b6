// The tables a byte of the text goes through, one per table state. CP866 is
// the hub: each table leads from it or to it. Between CP866 and KOI8-R,
// Windows-1251 and ISO 8859-5 the 64 letters А-Я, а-я sit where the published
// code pages put them, and every other byte of the upper half (pseudographics,
// Ё, ё, the signs) moves in whole blocks, so that the box-drawing characters
// survive the trip through another code page and back. The blocks are kept
// whole on purpose, and with them two odd values users have files of: KOI8-R
// 0xBF comes back as Ъ (0x9A), and Windows-1251 Ё (0xA8) becomes a box-drawing
// character (0xD8).
#pragma once

#include "recoder/core/code_modes.h"
#include "recoder/core/state.h"

namespace recoder {

// The built-in table of a state below user_table_state (0 and anything
// unknown: identity). The user's table is not built here.
byte_table built_in_table(int table_state);

// current_table := the table of table_state; a table_state outside
// 0..table_state_count - 1 is first set to 0.
void rebuild_table();

}  // namespace recoder
