// A UTF-8 text goes through the operations as a stream of characters, one
// code unit each: the CP866 byte of every character the code page has, so
// that the rules written for CP866 texts apply to it unchanged, and for
// every other character a unit above the bytes that carries the character
// and the side it takes in the rules. A byte that is no part of a UTF-8
// character is such a unit too, and is written back as it came.
#pragma once

#include <cstdint>

namespace reformatter::text_units {

using unit = char32_t;

// The kinds of units that are no CP866 byte, in the bits above a character.
enum kind : char32_t { cp866_byte = 0, other = 1, small_letter = 2, capital_letter = 3, stray_byte = 4 };
inline constexpr int kind_shift = 24;
inline constexpr char32_t value_mask = (char32_t{1} << kind_shift) - 1;

constexpr unit foreign(kind k, char32_t value) { return (char32_t{k} << kind_shift) | value; }
constexpr kind kind_of(unit u) { return static_cast<kind>(u >> kind_shift); }
constexpr char32_t value_of(unit u) { return u & value_mask; }

// The one table of sides. Where a rule compares a character with a range of
// CP866 bytes (the small letters; the dialogue dash's 0x41 < c < 0xA0; the
// hyphen of a broken word, after anything above "A"; an HTML entity's end,
// above "y"), a character the code page lacks stands where this byte does:
// a small letter among the Cyrillic small letters, a capital among the
// Cyrillic capitals, any other character (and a stray byte) among the
// pseudographics. Rules that look for exact words (the chapter words, the
// Golded labels) never match such a character.
inline constexpr std::uint8_t stand_ins[] = {
    0,     // a CP866 byte stands for itself
    0xB0,  // other: as the pseudographic ░
    0xA0,  // small letter: as а
    0x80,  // capital letter: as А
    0xB0,  // stray byte: as any other character
};

template <class Unit>
constexpr std::uint8_t rule_byte(Unit u) {
  if constexpr (sizeof(Unit) == 1) {
    return static_cast<std::uint8_t>(u);
  } else {
    return u < 0x100 ? static_cast<std::uint8_t>(u) : stand_ins[kind_of(u)];
  }
}

}  // namespace reformatter::text_units
