// links: platform_runtime
// CP866 text and a locale's codeset name from random bytes. In every 8-bit
// set the text keeps its length, control bytes stay as they are and every
// other byte becomes one the set shows: the set's own spelling of the glyph
// or of its look-alike. In UTF-8 the text reads back as the same CP866
// bytes. The text as a host name reads back as itself from its spelling,
// where the set spells it. A codeset name the C library converts gives a
// set whose text keeps to these rules too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/terminal_charset.h"

namespace {

using fuzz::require;
using terminal_charset::charset;

void check_8_bit(const charset& set, std::string_view text) {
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
    require(set.byte_of(terminal_charset::look_alike(set, glyph)) == out);
  }
}

// A spelling is exact: it reads back as the very name it spells.
void check_name(const charset& set, std::string_view text) {
  if (const auto spelled = set.spelling(text)) require(set.to_cp866(*spelled, '\x01') == text);
}

void check_utf8(std::string_view text) {
  const std::string shown = terminal_charset::from_cp866(charset::utf8(), text);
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

const std::vector<charset>& common_sets() {
  static const std::vector<charset> sets = [] {
    std::vector<charset> made;
    for (const char* codeset : {"KOI8-R", "CP1251", "IBM866", "ISO-8859-5", "KOI8-U", "ISO-8859-1", "CP1252",
                                "ANSI_X3.4-1968"})
      made.push_back(*charset::of_codeset(codeset));
    return made;
  }();
  return sets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const charset& set : common_sets()) {
    check_8_bit(set, text);
    check_name(set, text);
  }
  check_utf8(text);
  // The first line names a codeset; a set made from it keeps the rules.
  const std::string_view codeset = text.substr(0, std::min(text.find('\n'), std::size_t{32}));
  if (const auto set = charset::of_codeset(codeset); set && !set->is_utf8()) {
    check_8_bit(*set, text);
    check_name(*set, text);
  }
  return 0;
}
