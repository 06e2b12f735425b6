#include "platform/runtime/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <cerrno>
#include <clocale>

#include "platform/runtime/cp866.h"

namespace terminal_charset {

namespace {

std::string normalized(std::string_view codeset) {
  std::string name;
  for (const char c : codeset)
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Control characters (C0, DEL and C1) act instead of showing; a terminal
// must never be sent one as a glyph.
bool printable(char32_t c) { return c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0); }

constexpr char32_t undecoded = 0xFFFFFFFF;

// Each byte of `codeset` as the C library decodes it alone: undecoded for
// a byte the set leaves unused; nothing when the set cannot be converted or
// a byte does not stand for one character by itself (a lead byte, a shift).
std::optional<std::array<char32_t, 256>> decoded_bytes(const std::string& codeset) {
  // The C library reads an empty name as the current locale's set.
  if (codeset.empty()) return std::nullopt;
  const iconv_t converter = iconv_open("UTF-32BE", codeset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<char32_t, 256> decoded{};
  bool one_byte_each = true;
  for (std::size_t b = 0; b < decoded.size() && one_byte_each; ++b) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(b);
    unsigned char out[8]{};
    char* in_at = &in;
    char* out_at = reinterpret_cast<char*>(out);
    std::size_t in_left = 1, out_left = sizeof out;
    if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      one_byte_each = errno == EILSEQ;
      decoded[b] = undecoded;
      continue;
    }
    const std::size_t produced = sizeof out - out_left;
    one_byte_each = produced != 0;
    // A byte that decodes to more than one character (a letter and its
    // accent) cannot fill one cell as a glyph of its own.
    decoded[b] = produced == 4 ? static_cast<char32_t>(out[0] << 24 | out[1] << 16 | out[2] << 8 | out[3])
                               : undecoded;
  }
  iconv_close(converter);
  if (!one_byte_each) return std::nullopt;
  return decoded;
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

}  // namespace

const charset& charset::utf8() {
  static const charset set = [] {
    charset utf8;
    utf8.utf8_ = true;
    utf8.codeset_ = "UTF-8";
    return utf8;
  }();
  return set;
}

std::optional<charset> charset::of_codeset(std::string_view codeset) {
  if (normalized(codeset) == "UTF8") return utf8();
  const auto decoded = decoded_bytes(std::string(codeset));
  if (!decoded) return std::nullopt;
  charset set;
  set.codeset_ = codeset;
  set.byte_of_cp866_.fill(none);
  for (std::size_t b = 0; b < 256; ++b) {
    const char32_t c = (*decoded)[b];
    set.printable_[b] = c != undecoded && printable(c) ? c : 0;
    // Control bytes are no glyphs of a name; they stay the bytes they are.
    std::optional<std::uint8_t> in_code_page;
    if (c != undecoded && c < 0x20)
      in_code_page = static_cast<std::uint8_t>(c);
    else if (set.printable_[b] != 0)
      in_code_page = cp866::from_unicode(c);
    set.cp866_of_byte_[b] = in_code_page ? *in_code_page : none;
    if (in_code_page && set.byte_of_cp866_[*in_code_page] == none)
      set.byte_of_cp866_[*in_code_page] = static_cast<std::int16_t>(b);
  }
  for (std::size_t b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    // A look-alike is always something the set has, ASCII at worst.
    set.shown_[b] = byte < 0x20 ? static_cast<char>(byte)
                                : static_cast<char>(set.byte_of(look_alike(set, cp866::to_unicode(byte))).value_or('?'));
  }
  return set;
}

std::optional<std::uint8_t> charset::byte_of(char32_t c) const {
  if (utf8_ || c == 0) return std::nullopt;
  for (std::size_t b = 0; b < printable_.size(); ++b)
    if (printable_[b] == c) return static_cast<std::uint8_t>(b);
  return std::nullopt;
}

std::string charset::to_cp866(std::string_view host_text, char fallback) const {
  if (utf8_) return cp866::from_utf8(host_text, fallback);
  std::string out(host_text.size(), fallback);
  for (std::size_t i = 0; i < host_text.size(); ++i)
    if (const std::int16_t byte = cp866_of_byte_[static_cast<std::uint8_t>(host_text[i])]; byte != none)
      out[i] = static_cast<char>(byte);
  return out;
}

std::optional<std::string> charset::spelling(std::string_view cp866_name) const {
  if (utf8_) return cp866::to_utf8(cp866_name);
  std::string out(cp866_name.size(), '\0');
  for (std::size_t i = 0; i < cp866_name.size(); ++i) {
    const std::int16_t byte = byte_of_cp866_[static_cast<std::uint8_t>(cp866_name[i])];
    if (byte == none) return std::nullopt;
    out[i] = static_cast<char>(byte);
  }
  return out;
}

const locale_setting& user_locale() {
  // setlocale rather than newlocale: the latter loses memory on every call
  // when LOCPATH is set.
  static const locale_setting setting = [] {
    const char* own = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = own != nullptr ? own : "C";
    locale_setting found;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
      found.codeset = nl_langinfo(CODESET);
      found.served = charset::of_codeset(found.codeset);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return found;
  }();
  return setting;
}

const charset& of_user_locale() {
  const locale_setting& setting = user_locale();
  return setting.served ? *setting.served : charset::utf8();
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

char32_t look_alike(const charset& set, char32_t c) {
  if (set.is_utf8() || set.byte_of(c)) return c;
  for (const auto& entry : look_alike_table) {
    if (entry.glyph != c) continue;
    for (const char32_t candidate : entry.candidates)
      if (set.byte_of(candidate)) return candidate;
  }
  return static_cast<char32_t>(ascii_for(drawing_of(c)));
}

std::string from_cp866(const charset& set, std::string_view cp866_text) {
  std::string out;
  if (set.is_utf8()) {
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
  out.resize(cp866_text.size());
  for (std::size_t i = 0; i < cp866_text.size(); ++i) out[i] = set.shown_[static_cast<std::uint8_t>(cp866_text[i])];
  return out;
}

}  // namespace terminal_charset
