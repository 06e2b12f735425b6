#include "platform/runtime/terminal_charset.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>

#include "platform/runtime/cp866.h"

namespace terminal_charset {

namespace {

using upper_half = std::array<char16_t, 128>;

// Bytes 0x80 to 0xFF of each 8-bit set; 0 where the byte shows nothing
// (CP1251's one unused byte, ISO 8859-5's control range).
constexpr upper_half koi8_r = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};
constexpr upper_half cp1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
constexpr upper_half iso8859_5 = {
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x00A0, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407,
    0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x00AD, 0x040E, 0x040F,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x2116, 0x0451, 0x0452, 0x0453, 0x0454, 0x0455, 0x0456, 0x0457,
    0x0458, 0x0459, 0x045A, 0x045B, 0x045C, 0x00A7, 0x045E, 0x045F,
};

const char16_t* upper_half_of(charset set) {
  switch (set) {
    case charset::koi8_r: return koi8_r.data();
    case charset::cp1251: return cp1251.data();
    case charset::iso8859_5: return iso8859_5.data();
    case charset::cp866: return cp866::glyphs.data() + 0x80;
    case charset::utf8: break;
  }
  return nullptr;
}

// Look-alikes in the order they are tried; the last is ASCII, which every
// set has. Frames, shades and blocks come from their drawing instead.
struct look_alikes {
  char32_t glyph;
  std::u32string_view candidates;
};
constexpr look_alikes look_alike_table[] = {
    {U'☺', U"o"},  {U'☻', U"o"},  {U'♥', U"*"},  {U'♦', U"*"},   {U'♣', U"*"},  {U'♠', U"*"},
    {U'•', U"∙·*"}, {U'◘', U"o"}, {U'○', U"o"},  {U'◙', U"o"},   {U'♂', U"o"},  {U'♀', U"o"},
    {U'♪', U"*"},  {U'♫', U"*"},  {U'☼', U"*"},  {U'►', U">"},   {U'◄', U"<"},  {U'↕', U"|"},
    {U'‼', U"!"},  {U'¶', U"P"},  {U'§', U"S"},  {U'▬', U"-"},   {U'↨', U"|"},  {U'↑', U"^"},
    {U'↓', U"v"},  {U'→', U">"},  {U'←', U"<"},  {U'∟', U"L"},   {U'↔', U"-"},  {U'▲', U"^"},
    {U'▼', U"v"},  {U'⌂', U"^"},  {U'Є', U"ЕE"}, {U'є', U"еe"},  {U'Ї', U"ІI"}, {U'ї', U"іi"},
    {U'Ў', U"УY"}, {U'ў', U"уy"}, {U'°', U"o"},  {U'∙', U"·."},  {U'·', U"∙."}, {U'√', U"v"},
    {U'№', U"N"},  {U'¤', U"*"},  {U'■', U"#"},  {U'\u00A0', U" "}, {U'░', U"."}, {U'▒', U":"},
    {U'▓', U"#"},
};

char ascii_for(drawing d) {
  switch (d) {
    case drawing::horizontal: return '-';
    case drawing::vertical: return '|';
    case drawing::shade:
    case drawing::block: return '#';
    case drawing::none: return '?';
    default: return '+';
  }
}

// Every CP866 byte as the byte an 8-bit set shows for it.
using byte_table = std::array<char, 256>;

byte_table table_for(charset set) {
  byte_table table{};
  for (std::size_t b = 0; b < table.size(); ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    if (byte < 0x20) {
      table[b] = static_cast<char>(byte);
      continue;
    }
    // A look-alike is always something the set has, ASCII at worst.
    table[b] = static_cast<char>(byte_of(set, look_alike(set, cp866::to_unicode(byte))).value_or('?'));
  }
  return table;
}

const byte_table& table_of(charset set) {
  static const std::array<byte_table, 5> tables = [] {
    std::array<byte_table, 5> all{};
    for (const charset set : {charset::koi8_r, charset::cp1251, charset::cp866, charset::iso8859_5})
      all[static_cast<std::size_t>(set)] = table_for(set);
    return all;
  }();
  return tables[static_cast<std::size_t>(set)];
}

}  // namespace

std::optional<charset> from_codeset(std::string_view codeset) {
  std::string name;
  for (const char c : codeset)
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "UTF8") return charset::utf8;
  if (name == "KOI8R") return charset::koi8_r;
  if (name == "CP1251" || name == "WINDOWS1251") return charset::cp1251;
  if (name == "IBM866" || name == "CP866") return charset::cp866;
  if (name == "ISO88595") return charset::iso8859_5;
  return std::nullopt;
}

charset of_user_locale() {
  // setlocale rather than newlocale: the latter loses memory on every call
  // when LOCPATH is set.
  static const charset set = [] {
    const char* own = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = own != nullptr ? own : "C";
    std::optional<charset> found;
    if (std::setlocale(LC_CTYPE, "") != nullptr) found = from_codeset(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    return found.value_or(charset::utf8);
  }();
  return set;
}

std::optional<std::uint8_t> byte_of(charset set, char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
  const char16_t* upper = upper_half_of(set);
  if (upper == nullptr || c < 0x80) return std::nullopt;
  const auto found = std::find(upper, upper + 128, c);
  if (found == upper + 128) return std::nullopt;
  return static_cast<std::uint8_t>(0x80 + (found - upper));
}

drawing drawing_of(char32_t c) {
  // U+2550 to U+256C: the double and mixed lines, three of each piece.
  static constexpr drawing double_lines[] = {
      drawing::horizontal,      drawing::vertical,        drawing::down_right,      drawing::down_right,
      drawing::down_right,      drawing::down_left,       drawing::down_left,       drawing::down_left,
      drawing::up_right,        drawing::up_right,        drawing::up_right,        drawing::up_left,
      drawing::up_left,         drawing::up_left,         drawing::vertical_right,  drawing::vertical_right,
      drawing::vertical_right,  drawing::vertical_left,   drawing::vertical_left,   drawing::vertical_left,
      drawing::down_horizontal, drawing::down_horizontal, drawing::down_horizontal, drawing::up_horizontal,
      drawing::up_horizontal,   drawing::up_horizontal,   drawing::cross,           drawing::cross,
      drawing::cross,
  };
  if (c >= 0x2550 && c <= 0x256C) return double_lines[c - 0x2550];
  switch (c) {
    case U'─': return drawing::horizontal;
    case U'│': return drawing::vertical;
    case U'┌': return drawing::down_right;
    case U'┐': return drawing::down_left;
    case U'└': return drawing::up_right;
    case U'┘': return drawing::up_left;
    case U'├': return drawing::vertical_right;
    case U'┤': return drawing::vertical_left;
    case U'┬': return drawing::down_horizontal;
    case U'┴': return drawing::up_horizontal;
    case U'┼': return drawing::cross;
    case U'░': case U'▒': case U'▓': return drawing::shade;
    case U'█': case U'▄': case U'▌': case U'▐': case U'▀': return drawing::block;
    default: return drawing::none;
  }
}

char32_t look_alike(charset set, char32_t c) {
  if (set == charset::utf8 || byte_of(set, c)) return c;
  for (const auto& entry : look_alike_table) {
    if (entry.glyph != c) continue;
    for (const char32_t candidate : entry.candidates)
      if (byte_of(set, candidate)) return candidate;
  }
  return static_cast<char32_t>(ascii_for(drawing_of(c)));
}

std::string from_cp866(charset set, std::string_view cp866_text) {
  std::string out;
  if (set == charset::utf8) {
    out.reserve(cp866_text.size() * 2);
    for (const char byte : cp866_text) {
      const auto code = static_cast<std::uint8_t>(byte);
      if (code < 0x20)
        out += byte;
      else
        cp866::append_utf8(out, cp866::to_unicode(code));
    }
    return out;
  }
  const byte_table& table = table_of(set);
  out.resize(cp866_text.size());
  std::transform(cp866_text.begin(), cp866_text.end(), out.begin(),
                 [&](char byte) { return table[static_cast<std::uint8_t>(byte)]; });
  return out;
}

}  // namespace terminal_charset
