// The byte maps between the PC's code page and the three foreign code pages
// the converters know. The letters sit where the published code pages put
// them; Ё and ё travel as 0x82 and 0x84 in every foreign page, a convention
// of this program that files written by it rely on. Bytes a map does not
// list pass unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace reformatter {

using byte_map = std::array<std::uint8_t, 256>;

namespace code_pages {

// Where a foreign code page keeps the 64 letters: the CP866 letter of each
// byte from `first` on.
struct letter_block {
  std::uint8_t first;
  std::string_view cp866_letters;
};

inline constexpr std::string_view alphabet_order =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"_cp866;

inline constexpr letter_block iso_8859_5{0xB0, alphabet_order};
inline constexpr letter_block windows_1251{0xC0, alphabet_order};
// KOI8-R orders its letters by their Latin sound, small letters first.
inline constexpr letter_block koi8_r{
    0xC0, "юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ"_cp866};

inline constexpr std::uint8_t dos_capital_yo = 0xF0, dos_small_yo = 0xF1;
inline constexpr std::uint8_t foreign_capital_yo = 0x82, foreign_small_yo = 0x84;

constexpr byte_map identity() {
  byte_map map{};
  for (std::size_t b = 0; b < map.size(); ++b) map[b] = static_cast<std::uint8_t>(b);
  return map;
}

constexpr byte_map to_dos(letter_block page) {
  byte_map map = identity();
  for (std::size_t i = 0; i < page.cp866_letters.size(); ++i)
    map[page.first + i] = static_cast<std::uint8_t>(page.cp866_letters[i]);
  map[foreign_capital_yo] = dos_capital_yo;
  map[foreign_small_yo] = dos_small_yo;
  return map;
}

constexpr byte_map from_dos(letter_block page) {
  byte_map map = identity();
  for (std::size_t i = 0; i < page.cp866_letters.size(); ++i)
    map[static_cast<std::uint8_t>(page.cp866_letters[i])] = static_cast<std::uint8_t>(page.first + i);
  map[dos_capital_yo] = foreign_capital_yo;
  map[dos_small_yo] = foreign_small_yo;
  return map;
}

// Windows text brings typographic dashes and guillemets that a DOS reader
// wants plain; on the way back every hyphen becomes the dash again.
inline constexpr std::uint8_t windows_dash = 0x97, windows_left_guillemet = 0xAB,
                              windows_right_guillemet = 0xBB;

constexpr byte_map windows_to_dos() {
  byte_map map = to_dos(windows_1251);
  map[windows_dash] = '-';
  map[windows_left_guillemet] = '"';
  map[windows_right_guillemet] = '"';
  return map;
}

constexpr byte_map dos_to_windows() {
  byte_map map = from_dos(windows_1251);
  map['-'] = windows_dash;
  return map;
}

}  // namespace code_pages

inline constexpr byte_map iso_to_dos_map = code_pages::to_dos(code_pages::iso_8859_5);
inline constexpr byte_map dos_to_iso_map = code_pages::from_dos(code_pages::iso_8859_5);
inline constexpr byte_map win_to_dos_map = code_pages::windows_to_dos();
inline constexpr byte_map dos_to_win_map = code_pages::dos_to_windows();
inline constexpr byte_map koi_to_dos_map = code_pages::to_dos(code_pages::koi8_r);
inline constexpr byte_map dos_to_koi_map = code_pages::from_dos(code_pages::koi8_r);

inline char map_byte(const byte_map& map, char c) {
  return static_cast<char>(map[static_cast<std::uint8_t>(c)]);
}

}  // namespace reformatter
