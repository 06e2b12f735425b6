// The colour text screen of the PC: four pages of screen memory, each 80x25
// cells of a character byte and an attribute byte, the hardware cursor and
// its shape, video mode 3 and the BIOS data-area byte of text rows.
//
// Beside the bytes, a cell may carry the Unicode character it stands for
// when the code page lacks it (« — € і, a wide letter of another script, a
// letter with its combining accent): its CP866 byte is then that
// character's stand-in, which is what a program reading screen memory back
// sees, and a terminal that can show the character shows it instead. A byte
// written the old way clears it, so the programs of the PC are unchanged.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The character a cell shows beyond its byte.
struct cell_character {
  char32_t base = 0;                // 0: the cell shows its CP866 byte alone
  std::array<char32_t, 2> marks{};  // combining marks joined to the base; 0 for none
  bool right_half = false;          // the cell is covered by the double-width character before it

  bool operator==(const cell_character&) const = default;
  // One word, so that the refresh thread reads a cell's character whole.
  std::uint64_t packed() const;
  static cell_character unpacked(std::uint64_t word);
};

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
    if (offset % 2 == 0) put_packed(offset, 0);
  }
  void copy(std::size_t to, std::size_t from, std::size_t count);
  void fill_cells(std::size_t offset, std::size_t cells, std::uint8_t character, std::uint8_t attribute);

  // The character of the cell whose character byte is at `offset`.
  cell_character character(std::size_t offset) const { return cell_character::unpacked(packed_at(offset)); }
  std::uint64_t packed_at(std::size_t offset) const {
    const std::uint64_t* const all = characters_.load(std::memory_order_acquire);
    return all ? std::atomic_ref<const std::uint64_t>(all[offset / 2]).load(std::memory_order_relaxed) : 0;
  }
  // Whether a character was ever put: until then every cell is its byte.
  bool has_characters() const { return characters_.load(std::memory_order_acquire) != nullptr; }
  // The cell's byte, then the character it stands for.
  void put_character(std::size_t offset, std::uint8_t byte, const cell_character& shown) {
    put(offset, byte);
    put_packed(offset, shown.packed());
  }

 private:
  void put_packed(std::size_t offset, std::uint64_t word) {
    std::uint64_t* all = characters_.load(std::memory_order_relaxed);
    if (!all && word == 0) return;
    if (!all) all = make_characters();
    std::atomic_ref<std::uint64_t>(all[offset / 2]).store(word, std::memory_order_relaxed);
  }
  // Made at the first character put, so that a program that puts none (all
  // of the PC's) has not a byte more to find room for.
  std::uint64_t* make_characters();

  alignas(64) mutable std::uint8_t bytes_[page_count * page_bytes]{};
  std::atomic<std::uint64_t*> characters_{nullptr};
};

screen_memory& memory();

// Shorthands on the visible page 0.
inline std::uint8_t char_at(int column, int row) { return memory().get(cell_offset(0, column, row)); }
inline std::uint8_t attr_at(int column, int row) { return memory().get(cell_offset(0, column, row) + 1); }
inline void put_char(int column, int row, std::uint8_t c) { memory().put(cell_offset(0, column, row), c); }
inline void put_attr(int column, int row, std::uint8_t a) { memory().put(cell_offset(0, column, row) + 1, a); }

// Puts `text` on the visible page from (column, row) on in `attribute`,
// over at most `width` columns and never past the row's end: each character
// the code page has as its byte, any other as its stand-in byte carrying
// the character; a double-width character over two cells (none that would
// not fit whole), a combining mark joined to the character before it, a
// control character as its PC glyph and one that cannot be shown as U+FFFD.
// Gives the columns taken; the cells after them are left as they were.
int put_text(int column, int row, std::u32string_view text, std::uint8_t attribute, int width);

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
