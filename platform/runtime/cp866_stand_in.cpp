#include <algorithm>
#include <array>

#include "platform/runtime/cp866.h"

namespace cp866 {

namespace {

// Every glyph of the code page lies below U+2670, so one table from code
// point to byte answers at once; 0 marks a character the page lacks.
constexpr char32_t glyph_limit = 0x2670;

constexpr std::array<std::uint8_t, glyph_limit> make_byte_table() {
  std::array<std::uint8_t, glyph_limit> table{};
  for (std::size_t b = 1; b < 256; ++b)
    if (const char32_t c = glyphs[b]; c < glyph_limit && table[c] == 0) table[c] = static_cast<std::uint8_t>(b);
  // Below 0x80 a character is its own byte, control bytes included.
  for (std::size_t c = 1; c < 0x80; ++c) table[c] = static_cast<std::uint8_t>(c);
  return table;
}

constexpr auto byte_table = make_byte_table();

struct stand_in_entry {
  char32_t character;
  char cp866_byte;
};

// What a reader of a CP866 screen would take for each: quotes, dashes and
// signs of typeset text, the letters of the other Cyrillic alphabets nearest
// the Russian ones. Sorted by character.
constexpr stand_in_entry stand_in_table[] = {
    {0x00A9, 'c'},    {0x00AB, '"'},    {0x00AE, 'R'},    {0x00B1, '+'},    {0x00BB, '"'},    {0x00D7, 'x'},
    {0x00F7, ':'},    {0x0402, '\x84'}, {0x0403, '\x83'}, {0x0405, 'S'},    {0x0406, 'I'},    {0x0408, 'J'},
    {0x0409, '\x8B'}, {0x040A, '\x8D'}, {0x040B, '\x92'}, {0x040C, '\x8A'}, {0x040D, '\x88'}, {0x040F, '\x96'},
    {0x0452, '\xA4'}, {0x0453, '\xA3'}, {0x0455, 's'},    {0x0456, 'i'},    {0x0458, 'j'},    {0x0459, '\xAB'},
    {0x045A, '\xAD'}, {0x045B, '\xE2'}, {0x045C, '\xAA'}, {0x045D, '\xA8'}, {0x045F, '\xE6'}, {0x0490, '\x83'},
    {0x0491, '\xA3'}, {0x2010, '-'},    {0x2011, '-'},    {0x2012, '-'},    {0x2013, '-'},    {0x2014, '-'},
    {0x2015, '-'},    {0x2018, '\''},   {0x2019, '\''},   {0x201A, ','},    {0x201C, '"'},    {0x201D, '"'},
    {0x201E, '"'},    {0x2026, '.'},    {0x2032, '\''},   {0x2033, '"'},    {0x2039, '<'},    {0x203A, '>'},
    {0x20AC, 'E'},    {0x2122, 'T'},    {0x2212, '-'},
};

static_assert(
    std::is_sorted(std::begin(stand_in_table), std::end(stand_in_table),
                   [](const stand_in_entry& a, const stand_in_entry& b) { return a.character < b.character; }));

// U+00C0 to U+00FF without their accents.
constexpr std::string_view latin1_letters = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo:ouuuuyty";

}  // namespace

std::optional<std::uint8_t> byte_of(char32_t c) {
  if (c == 0 || c >= glyph_limit || byte_table[c] == 0) return std::nullopt;
  return byte_table[c];
}

std::uint8_t stand_in(char32_t c) {
  if (c == 0) return 0;
  if (const auto own = byte_of(c)) return *own;
  if (c >= 0xC0 && c <= 0xFF) return static_cast<std::uint8_t>(latin1_letters[c - 0xC0]);
  const auto* entry = std::lower_bound(std::begin(stand_in_table), std::end(stand_in_table), c,
                                       [](const stand_in_entry& e, char32_t wanted) { return e.character < wanted; });
  if (entry != std::end(stand_in_table) && entry->character == c) return static_cast<std::uint8_t>(entry->cp866_byte);
  return '?';
}

}  // namespace cp866
