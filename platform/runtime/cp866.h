// The PC's Cyrillic code page, the code page of every screen and of the
// suite's texts. Screen texts are written in the source as UTF-8 and become
// CP866 bytes at compile time ("Текст"_cp866); a character the code page
// cannot hold stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp866 {

// Unicode of every byte as the PC's character generator shows it: the
// control range 0x00-0x1F and 0x7F are glyphs (0x10 ►, 0x1B ←, ...).
inline constexpr std::array<char16_t, 256> glyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

constexpr char32_t to_unicode(std::uint8_t byte) { return glyphs[byte]; }

// Control characters written in a literal stay control bytes; every other
// code point is looked up among the glyphs.
constexpr std::optional<std::uint8_t> from_unicode(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  for (std::size_t b = 0x80; b < 256; ++b)
    if (glyphs[b] == c) return static_cast<std::uint8_t>(b);
  for (std::size_t b = 1; b < 0x20; ++b)
    if (glyphs[b] == c) return static_cast<std::uint8_t>(b);
  if (glyphs[0x7F] == c) return std::uint8_t{0x7F};
  return std::nullopt;
}

// Decodes one UTF-8 sequence at text[pos]; pos moves past it. Malformed
// input yields U+FFFD and moves one byte.
constexpr char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                   : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  pos += length;
  return c;
}

// The byte whose glyph is `c` (below 0x80 the byte itself), at run time
// and in one step; nothing when the code page lacks it.
std::optional<std::uint8_t> byte_of(char32_t c);
// The byte that stands for `c` on a screen of this code page: its own, else
// a look-alike (a quote for «, a dash for —, i for і, the letter without its
// accent), else "?".
std::uint8_t stand_in(char32_t c);

// Shows CP866 bytes as UTF-8, each byte as its PC glyph.
std::string to_utf8(std::string_view cp866_bytes);
void append_utf8(std::string& out, char32_t c);

// Turns UTF-8 into CP866 at run time; what the code page cannot hold becomes
// `fallback`.
std::string from_utf8(std::string_view utf8, char fallback = '?');

template <std::size_t N>
struct utf8_literal {
  char bytes[N]{};
  constexpr utf8_literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr std::string_view view() const { return {bytes, N - 1}; }
};

namespace detail {
template <utf8_literal S>
consteval std::size_t encoded_length() {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < S.view().size(); ++count) next_code_point(S.view(), pos);
  return count;
}

// A throw in a constant evaluation is what turns an unmappable character
// into a compile error.
template <utf8_literal S>
consteval std::array<char, encoded_length<S>()> encode() {
  std::array<char, encoded_length<S>()> out{};
  std::size_t pos = 0;
  for (auto& byte : out) {
    const auto mapped = from_unicode(next_code_point(S.view(), pos));
    if (!mapped) throw "character not in code page 866";
    byte = static_cast<char>(*mapped);
  }
  return out;
}

template <utf8_literal S>
inline constexpr auto encoded = encode<S>();
}  // namespace detail

}  // namespace cp866

template <cp866::utf8_literal S>
constexpr std::string_view operator""_cp866() {
  return {cp866::detail::encoded<S>.data(), cp866::detail::encoded<S>.size()};
}
