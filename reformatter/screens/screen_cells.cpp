/*
 * Writes text, shifts colours and copies rectangles directly in video memory, where a cell is a
 * character byte followed by its attribute byte.
 */
#include "reformatter/screens/internal/screen_cells.h"

#include "platform/screen/video.h"

namespace reformatter {

// One byte fills one cell, so the text must already be in CP866; nothing clips it at the right
// edge.
void put_text(int column, int row, std::string_view cp866_text, std::uint8_t attribute, int page) {
  auto& memory = video::memory();
  std::size_t offset = video::cell_offset(page, column, row);
  for (const char c : cp866_text) {
    memory.put(offset, static_cast<std::uint8_t>(c));
    memory.put(offset + 1, attribute);
    offset += 2;
  }
}

// A negative delta darkens or changes colours back: 0x17 with -0x10 becomes 0x07. The sum wraps at
// 8 bits.
void shift_attributes(int column, int row, int width, int delta) {
  auto& memory = video::memory();
  for (int x = column; x < column + width; ++x) {
    const std::size_t offset = video::cell_offset(visible_page, x, row) + 1;
    memory.put(offset, static_cast<std::uint8_t>(memory.get(offset) + delta));
  }
}

// Both corners are inclusive: columns 1 to 80 give 160 bytes a row.
void copy_area(int from_page, int to_page, int left, int top, int right, int bottom) {
  const std::size_t row_bytes = static_cast<std::size_t>(right - left + 1) * 2;
  for (int row = top; row <= bottom; ++row)
    video::memory().copy(video::cell_offset(to_page, left, row), video::cell_offset(from_page, left, row),
                         row_bytes);
}

}  // namespace reformatter
