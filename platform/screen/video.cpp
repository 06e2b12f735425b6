// The colour text adapter and the BIOS video services the programs used:
// page memory, the hardware cursor and its shape, mode 3.
#include "platform/screen/video.h"

#include <algorithm>
#include <atomic>

#include "platform/runtime/cp866.h"
#include "platform/screen/char_width.h"
#include "platform/screen/console.h"

namespace video {
namespace {

inline constexpr std::uint16_t default_cursor_shape = 0x0607;

// The terminal's refresh thread reads these while the program moves the
// cursor, hence atomics.
std::atomic<int> cursor_x{1};
std::atomic<int> cursor_y{1};
std::atomic<std::uint16_t> shape{default_cursor_shape};

constexpr int code_point_bits = 21;
constexpr std::uint64_t code_point_mask = (std::uint64_t{1} << code_point_bits) - 1;
constexpr std::uint64_t right_half_bit = std::uint64_t{1} << 63;
constexpr char32_t replacement_character = 0xFFFD;

}  // namespace

std::uint64_t cell_character::packed() const {
  return (base & code_point_mask) | (marks[0] & code_point_mask) << code_point_bits |
         (marks[1] & code_point_mask) << 2 * code_point_bits | (right_half ? right_half_bit : 0);
}

cell_character cell_character::unpacked(std::uint64_t word) {
  cell_character c;
  c.base = static_cast<char32_t>(word & code_point_mask);
  c.marks[0] = static_cast<char32_t>(word >> code_point_bits & code_point_mask);
  c.marks[1] = static_cast<char32_t>(word >> 2 * code_point_bits & code_point_mask);
  c.right_half = (word & right_half_bit) != 0;
  return c;
}

std::uint64_t* screen_memory::make_characters() {
  // Kept for the life of the process, as the bytes are; the refresh thread
  // sees it only once it is cleared.
  auto* made = new std::uint64_t[page_count * page_bytes / 2]();
  characters_.store(made, std::memory_order_release);
  return made;
}

// A cell's character moves with its byte.
void screen_memory::copy(std::size_t to, std::size_t from, std::size_t count) {
  const auto move = [&](std::size_t i) {
    const std::uint64_t word = (from + i) % 2 == 0 ? packed_at(from + i) : 0;
    put(to + i, get(from + i));
    if ((to + i) % 2 == 0) put_packed(to + i, word);
  };
  if (to <= from) {
    for (std::size_t i = 0; i < count; ++i) move(i);
  } else {
    for (std::size_t i = count; i-- > 0;) move(i);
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

int put_text(int column, int row, std::u32string_view text, std::uint8_t attribute, int width) {
  width = std::min(width, columns - column + 1);
  auto& screen = memory();
  int used = 0;
  // The cell of the last character put, which a combining mark joins.
  std::size_t base_offset = 0;
  cell_character base;
  for (char32_t c : text) {
    int taken = char_width(c);
    if (c < 0x20) {
      c = cp866::to_unicode(static_cast<std::uint8_t>(c));
      taken = 1;
    } else if (taken < 0) {
      c = replacement_character;
      taken = 1;
    }
    if (taken == 0 && used > 0) {
      auto& free_mark = base.marks[0] == 0 ? base.marks[0] : base.marks[1];
      if (free_mark != 0) continue;  // more marks than a cell keeps
      free_mark = c;
      screen.put_character(base_offset, screen.get(base_offset), base);
      continue;
    }
    // A mark with nothing before it sits on a blank, as on a terminal.
    base = taken == 0 ? cell_character{U' ', {c, 0}} : cell_character{c};
    taken = std::max(taken, 1);
    if (used + taken > width) break;
    base_offset = cell_offset(0, column + used, row);
    const std::uint8_t byte = cp866::stand_in(base.base);
    if (cp866::byte_of(base.base) && base.marks[0] == 0)
      screen.put(base_offset, byte);
    else
      screen.put_character(base_offset, byte, base);
    screen.put(base_offset + 1, attribute);
    if (taken == 2) {
      screen.put_character(base_offset + 2, ' ', {0, {}, true});
      screen.put(base_offset + 3, attribute);
    }
    used += taken;
  }
  return used;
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
