// Cells of the dialogs written straight into screen memory. Names and other
// bytes that come from files go this way, never through the console, so
// that every byte shows as its glyph and none can move the cursor.
#pragma once

#include <cstdint>
#include <string_view>

namespace reformatter {

// Pages of screen memory the screens use: the visible one and the spare one
// that holds what a pop-up covers or what the curtain reveals.
inline constexpr int visible_page = 0;
inline constexpr int spare_page = 1;

void put_text(int column, int row, std::string_view cp866_text, std::uint8_t attribute,
              int page = visible_page);

// Adds `delta` to the attribute bytes of `width` cells from (column, row):
// how a highlight is put on and taken off again.
void shift_attributes(int column, int row, int width, int delta);

// Copies the rectangle of cells, characters and attributes together, between
// two pages at the same place.
void copy_area(int from_page, int to_page, int left, int top, int right, int bottom);

}  // namespace reformatter
