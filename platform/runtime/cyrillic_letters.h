// The Russian letters of the five code pages a Russian text is found in,
// CP866, CP1251, KOI8-R, ISO 8859-5 and Mac, in that order: the ground of
// the guess of a text's encoding and of every recoding between them.
#pragma once

#include <array>
#include <cstdint>

namespace text_guess {

// The code pages a guess chooses among, by their place in `code_page_letters`.
inline constexpr int guess_candidate_count = 5;
inline constexpr int cp866_index = 0, cp1251_index = 1, koi8r_index = 2, iso8859_5_index = 3, mac_index = 4;

inline constexpr int row_length = 66;
// The 33 lowercase letters in alphabetical order (ё after е), then the 33
// capitals in the same order.
using letter_row = std::array<std::uint8_t, row_length>;
inline constexpr int yo_position = 6;
inline constexpr int capitals = 33;

namespace rows {

// Row position of the i-th letter of the alphabet without ё (0 = а, 31 = я).
constexpr int position_of(int letter) { return letter < yo_position ? letter : letter + 1; }

// Encodings whose а to я are consecutive codes, with ё placed apart.
constexpr letter_row alphabetic(std::uint8_t lower_a, std::uint8_t lower_yo, std::uint8_t upper_a,
                                std::uint8_t upper_yo) {
  letter_row row{};
  for (int letter = 0; letter < 32; ++letter) {
    row[position_of(letter)] = static_cast<std::uint8_t>(lower_a + letter);
    row[capitals + position_of(letter)] = static_cast<std::uint8_t>(upper_a + letter);
  }
  row[yo_position] = lower_yo;
  row[capitals + yo_position] = upper_yo;
  return row;
}

constexpr letter_row with(letter_row row, int position, std::uint8_t code) {
  row[position] = code;
  return row;
}

constexpr int lower_er = position_of(16), lower_ya = position_of(31), upper_en = capitals + position_of(13);

constexpr letter_row cp866_row() {
  letter_row row = alphabetic(0xA0, 0xF1, 0x80, 0xF0);
  // р to я sit after the pseudographics.
  for (int position = lower_er; position <= lower_ya; ++position) row[position] += 0x30;
  return row;
}

// KOI8-R orders its letters by their Latin look-alikes: C0 to DF hold
// ю а б ц д е ф г х и й к л м н о п я р с т у ж в ь ы з ш э щ ч ъ.
constexpr letter_row koi8r_row() {
  constexpr std::array<int, 32> koi8_order = {30, 0,  1,  22, 4,  5,  20, 3, 21, 8,  9, 10, 11, 12, 13, 14,
                                              15, 31, 16, 17, 18, 19, 6,  2, 28, 27, 7, 24, 29, 25, 23, 26};
  letter_row row{};
  for (int code = 0; code < 32; ++code) {
    row[position_of(koi8_order[code])] = static_cast<std::uint8_t>(0xC0 + code);
    row[capitals + position_of(koi8_order[code])] = static_cast<std::uint8_t>(0xE0 + code);
  }
  row[yo_position] = 0xA3;
  row[capitals + yo_position] = 0xB3;
  return row;
}

}  // namespace rows

inline constexpr std::array<letter_row, guess_candidate_count> code_page_letters = {
    rows::cp866_row(),
    rows::alphabetic(0xE0, 0xB8, 0xC0, 0xA8),
    rows::koi8r_row(),
    rows::alphabetic(0xD0, 0xF1, 0xB0, 0xA1),
    rows::with(rows::alphabetic(0xE0, 0xDE, 0x80, 0xDD), rows::lower_ya, 0xDF),
};

}  // namespace text_guess
