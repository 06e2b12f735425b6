// The colour text adapter and the BIOS video services the programs used:
// page memory, the hardware cursor and its shape, mode 3.
#include "platform/screen/video.h"

#include <atomic>

#include "platform/screen/console.h"

namespace video {
namespace {

inline constexpr std::uint16_t default_cursor_shape = 0x0607;

// The terminal's refresh thread reads these while the program moves the
// cursor, hence atomics.
std::atomic<int> cursor_x{1};
std::atomic<int> cursor_y{1};
std::atomic<std::uint16_t> shape{default_cursor_shape};

}  // namespace

void screen_memory::copy(std::size_t to, std::size_t from, std::size_t count) {
  if (to <= from) {
    for (std::size_t i = 0; i < count; ++i) put(to + i, get(from + i));
  } else {
    for (std::size_t i = count; i-- > 0;) put(to + i, get(from + i));
  }
}

void screen_memory::fill_cells(std::size_t offset, std::size_t cells, std::uint8_t character,
                               std::uint8_t attribute) {
  for (std::size_t i = 0; i < cells; ++i) {
    put(offset + 2 * i, character);
    put(offset + 2 * i + 1, attribute);
  }
}

screen_memory& memory() {
  static screen_memory screen;
  return screen;
}

void set_cursor(int column, int row) {
  cursor_x.store(column, std::memory_order_relaxed);
  cursor_y.store(row, std::memory_order_relaxed);
}
int cursor_column() { return cursor_x.load(std::memory_order_relaxed); }
int cursor_row() { return cursor_y.load(std::memory_order_relaxed); }
void set_cursor_shape(std::uint16_t s) { shape.store(s, std::memory_order_relaxed); }
std::uint16_t cursor_shape() { return shape.load(std::memory_order_relaxed); }

void set_mode3() {
  memory().fill_cells(cell_offset(0, 1, 1), columns * rows, ' ', 0x07);
  console::reset();
  set_cursor(1, 1);
  set_cursor_shape(default_cursor_shape);
}

std::uint8_t bios_rows_byte() { return rows - 1; }

}  // namespace video
