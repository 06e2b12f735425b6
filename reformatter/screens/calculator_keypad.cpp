#include "reformatter/screens/internal/calculator_keypad.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/cp866.h"
#include "platform/screen/video.h"
#include "reformatter/screens/internal/screen_cells.h"

namespace reformatter {
namespace {

constexpr std::uint8_t frame_attr = 0x7F;    // white on light grey
constexpr std::uint8_t display_attr = 0x1F;  // white on blue
constexpr std::uint8_t key_attr = 0x20;      // black on green
constexpr std::uint8_t label_attr = 0x70;    // black on light grey: shadows and labels
constexpr std::uint8_t shadow_attr = 0x07;   // light grey on black

constexpr int key_count = 4;
// Key k of a row starts at cell 4 + 5k.
constexpr int key_pitch = 5;
constexpr int first_key_cell = 4;

constexpr std::array<std::string_view, 5> key_labels = {
    "C←%+"_cp866, "789/", "456*", "123-", "0.=+",
};

// Cell c of the picture, 1 to 24, is screen column 5 + c.
constexpr int column_of(int cell) { return keypad_left - 1 + cell; }

void put(int cell, int row, std::string_view text, std::uint8_t attribute) {
  put_text(column_of(cell), row, text, attribute);
}

// The cells every row of keys and shadows shares: the frame at both ends,
// the marker cell 2 and the blank cell 23 inside the frame.
void frame_sides(int row, std::string_view marker) {
  put(1, row, "║"_cp866, frame_attr);
  put(2, row, marker, frame_attr);
  put(23, row, " ", frame_attr);
  put(24, row, "║"_cp866, frame_attr);
}

void key_row(int row, std::string_view labels, std::string_view marker) {
  frame_sides(row, marker);
  put(3, row, " ", label_attr);
  for (int k = 0; k < key_count; ++k) {
    const int cell = first_key_cell + key_pitch * k;
    put(cell, row, std::string{' ', labels[k], ' '}, key_attr);
    put(cell + 3, row, "▄"_cp866, label_attr);
    if (k + 1 < key_count) put(cell + 4, row, " ", label_attr);
  }
}

void shadow_row(int row) {
  frame_sides(row, " ");
  put(3, row, "  ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀"_cp866, label_attr);
}

void darken(int left, int right, int row) {
  for (int column = left; column <= right; ++column) video::put_attr(column, row, shadow_attr);
}

}  // namespace

void draw_keypad() {
  put(1, 5, "╔═ГЕРН═════[Calculator]╗"_cp866, frame_attr);
  const std::string empty_row = std::string("║"_cp866) + std::string(22, ' ') + std::string("║"_cp866);
  put(1, 6, empty_row, frame_attr);
  put(1, 7, "║  "_cp866, frame_attr);
  put(4, 7, std::string(16, ' ') + "0 ", display_attr);
  put(22, 7, "  ║"_cp866, frame_attr);
  put(1, 8, empty_row, frame_attr);

  // The function keys F1 to F5 are the digits 1 to 5 under an "F" in the
  // margin, with their functions written in the shadows above them.
  for (int i = 0; i < static_cast<int>(key_labels.size()); ++i) {
    const int row = 9 + 2 * i;
    key_row(row, key_labels[i], row == 13 || row == 15 ? "F" : " ");
    shadow_row(row + 1);
  }
  put(5, 12, "\xFD", label_attr);  // the square, over 4
  put(10, 12, "√"_cp866, label_attr);
  put(4, 14, "sin", label_attr);
  put(9, 14, "cos", label_attr);
  put(13, 14, "arctg", label_attr);
  put(1, 19, std::string("╚"_cp866) + std::string(22, "═"_cp866.front()) + std::string("╝"_cp866),
      frame_attr);

  for (int row = keypad_top + 1; row <= keypad_bottom; ++row) darken(keypad_right + 1, keypad_right + 2, row);
  darken(keypad_left + 2, keypad_right + 2, keypad_bottom + 1);
}

}  // namespace reformatter
