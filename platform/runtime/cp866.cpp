/*
 * Converts whole strings between CP866 and UTF-8 at run time, one character at a time, on the
 * header's glyph table and decoder.
 */
#include "platform/runtime/cp866.h"

namespace cp866 {

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+0416 becomes 0xD0 0x96: the top five bits, then the low six.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string to_utf8(std::string_view cp866_bytes) {
  std::string out;
  // Cyrillic letters take two bytes; box-drawing glyphs take three, so this is only a first guess.
  out.reserve(cp866_bytes.size() * 2);
  for (const char byte : cp866_bytes) append_utf8(out, to_unicode(static_cast<std::uint8_t>(byte)));
  return out;
}

std::string from_utf8(std::string_view utf8, char fallback) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    // Each malformed byte decodes to U+FFFD, which has no glyph, and so becomes one `fallback`.
    const auto mapped = from_unicode(next_code_point(utf8, pos));
    out += mapped ? static_cast<char>(*mapped) : fallback;
  }
  return out;
}

}  // namespace cp866
