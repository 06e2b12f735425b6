// What each byte counts for in each candidate of the guess: the letter
// it stands for, and how often that letter comes in Russian text.
#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/cyrillic_letters.h"

namespace text_guess {

// A column entry is the KOI8-R code of the letter modulo 32 (case ignored),
// or `no_letter`.
inline constexpr std::int8_t no_letter = -1;
using guess_column = std::array<std::int8_t, 128>;  // bytes 80 to FF

// In KOI8-R letter order: ю а б ц д е ф г х и й к л м н о п я р с т у ж в ь ы з ш э щ ч ъ.
inline constexpr std::array<std::int16_t, 32> letter_weights = {
    125, 1606, 331, 65,   598,  1714, 22,  356, 168, 1312, 206, 636, 1050, 658, 1295, 2259,
    544, 447,  887, 1049, 1217, 572,  200, 823, 398, 400,  355, 168, 67,   78,  285,  4};

// Every letter of the candidate's own code page counts as itself except ё
// and Ё; B3 in cp1251 and B6 in mac count as г as well.
constexpr std::array<guess_column, guess_candidate_count> make_guess_columns() {
  std::array<guess_column, guess_candidate_count> columns{};
  for (auto& column : columns) column.fill(no_letter);
  const letter_row& koi8 = code_page_letters[koi8r_index];
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate) {
    const letter_row& letters = code_page_letters[candidate];
    for (int position = 0; position < row_length; ++position) {
      if (position % capitals == yo_position) continue;
      columns[candidate][letters[position] - 0x80] = static_cast<std::int8_t>(koi8[position] % 32);
    }
  }
  const auto ge = static_cast<std::int8_t>(koi8[rows::position_of(3)] % 32);
  columns[cp1251_index][0xB3 - 0x80] = ge;
  columns[mac_index][0xB6 - 0x80] = ge;
  return columns;
}

inline constexpr std::array<guess_column, guess_candidate_count> guess_columns = make_guess_columns();

}  // namespace text_guess
