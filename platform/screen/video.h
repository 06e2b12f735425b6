// The colour text screen of the PC: four pages of screen memory, each 80x25
// cells of a character byte and an attribute byte, the hardware cursor and
// its shape, video mode 3 and the BIOS data-area byte of text rows.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace video {

inline constexpr int columns = 80;
inline constexpr int rows = 25;
inline constexpr std::size_t page_bytes = 4096;
inline constexpr int page_count = 4;
inline constexpr std::uint16_t hidden_cursor = 0x2000;

// Byte offset of a cell's character in screen memory; its attribute is the
// next byte. Columns and rows count from 1, as on every screen of the suite.
constexpr std::size_t cell_offset(int page, int column, int row) {
  return page * page_bytes + static_cast<std::size_t>((row - 1) * columns + (column - 1)) * 2;
}

// Screen memory is written by the programs a byte at a time, as they did on
// the PC, and read by the terminal's refresh from another thread; relaxed
// atomic access keeps that free of data races at the cost of a plain move.
class screen_memory {
 public:
  std::uint8_t get(std::size_t offset) const {
    return std::atomic_ref<const std::uint8_t>(bytes_[offset]).load(std::memory_order_relaxed);
  }
  void put(std::size_t offset, std::uint8_t value) {
    std::atomic_ref<std::uint8_t>(bytes_[offset]).store(value, std::memory_order_relaxed);
  }
  void copy(std::size_t to, std::size_t from, std::size_t count);
  void fill_cells(std::size_t offset, std::size_t cells, std::uint8_t character, std::uint8_t attribute);

 private:
  alignas(64) mutable std::uint8_t bytes_[page_count * page_bytes]{};
};

screen_memory& memory();

// Shorthands on the visible page 0.
inline std::uint8_t char_at(int column, int row) { return memory().get(cell_offset(0, column, row)); }
inline std::uint8_t attr_at(int column, int row) { return memory().get(cell_offset(0, column, row) + 1); }
inline void put_char(int column, int row, std::uint8_t c) { memory().put(cell_offset(0, column, row), c); }
inline void put_attr(int column, int row, std::uint8_t a) { memory().put(cell_offset(0, column, row) + 1, a); }

// Hardware cursor, screen-absolute, from 1.
void set_cursor(int column, int row);
int cursor_column();
int cursor_row();
void set_cursor_shape(std::uint16_t shape);
std::uint16_t cursor_shape();

// Mode 3: clears page 0 to light grey on black, resets the console window to
// the whole screen and its colours, and the default cursor shape.
void set_mode3();

// The BIOS data-area byte at 0040:0084: text rows less one.
std::uint8_t bios_rows_byte();

}  // namespace video
