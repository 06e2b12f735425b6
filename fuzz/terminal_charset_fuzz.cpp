// links: platform_runtime
// CP866 text and a locale's codeset name from random bytes. In every 8-bit
// set the text keeps its length, control bytes stay as they are and every
// other byte becomes one the set shows: ASCII, or an upper byte that is the
// set's own spelling of the glyph or of its look-alike. In UTF-8 the text
// reads back as the same CP866 bytes. A codeset name that is served names
// one of the five sets, and says the same with other case and separators.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/terminal_charset.h"

namespace {

using fuzz::require;
using terminal_charset::charset;

void check_8_bit(charset set, std::string_view text) {
  const std::string shown = terminal_charset::from_cp866(set, text);
  require(shown.size() == text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto in = static_cast<std::uint8_t>(text[i]);
    const auto out = static_cast<std::uint8_t>(shown[i]);
    if (in < 0x20) {
      require(out == in);
      continue;
    }
    const char32_t glyph = cp866::to_unicode(in);
    require((out >= 0x20 && out < 0x7F) ||
            (out >= 0x80 && terminal_charset::byte_of(set, terminal_charset::look_alike(set, glyph)) == out));
  }
}

void check_utf8(std::string_view text) {
  const std::string shown = terminal_charset::from_cp866(charset::utf8, text);
  // Control bytes are not glyphs on the way back; the rest is.
  std::string printable;
  for (const char c : text) printable += static_cast<std::uint8_t>(c) < 0x20 ? ' ' : c;
  std::string shown_printable;
  for (std::size_t pos = 0; pos < shown.size();) {
    const char32_t c = cp866::next_code_point(shown, pos);
    if (c < 0x20) {
      shown_printable += ' ';
      continue;
    }
    const auto byte = cp866::from_unicode(c);
    require(byte.has_value());
    shown_printable += static_cast<char>(*byte);
  }
  require(shown_printable == printable);
}

void check_codeset(std::string_view name) {
  const auto set = terminal_charset::from_codeset(name);
  std::string other;
  for (const char c : name) {
    if (c == '-') continue;
    other += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  require(terminal_charset::from_codeset(other) == set);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const charset set : {charset::koi8_r, charset::cp1251, charset::cp866, charset::iso8859_5})
    check_8_bit(set, text);
  check_utf8(text);
  check_codeset(text.substr(0, 32));
  return 0;
}
