// The byte classes of the editorial corrections. Every byte from 128 up is
// a word byte, so Cyrillic letters of any code page count as letters.
#pragma once

#include <array>
#include <cstdint>

namespace recoder {

using byte_class = std::array<bool, 256>;

inline constexpr std::uint8_t tab_byte = 9, line_feed_byte = 10, carriage_return_byte = 13,
                              space_byte = ' ', hyphen_byte = '-';

constexpr byte_class line_break_bytes = [] {
  byte_class c{};
  c[carriage_return_byte] = c[line_feed_byte] = true;
  return c;
}();

constexpr byte_class blank_bytes = [] {
  byte_class c = line_break_bytes;
  c[tab_byte] = c[space_byte] = true;
  return c;
}();

// Anything but digits, tab and line breaks, and the printable ASCII signs.
constexpr byte_class word_bytes = [] {
  byte_class c{};
  for (int b = 0; b < 256; ++b) {
    const bool sign = (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60) ||
                      (b >= 0x7B && b <= 0x7E);
    const bool digit = b >= '0' && b <= '9';
    c[b] = !sign && !digit && b != tab_byte && b != line_feed_byte && b != carriage_return_byte;
  }
  return c;
}();

constexpr bool is_line_break(std::uint8_t b) { return line_break_bytes[b]; }
constexpr bool is_blank(std::uint8_t b) { return blank_bytes[b]; }
constexpr bool is_word_byte(std::uint8_t b) { return word_bytes[b]; }

}  // namespace recoder
