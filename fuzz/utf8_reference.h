// A plain UTF-8 check that walks a text sequence by sequence, the reference
// the program's own UTF-8 readers are held to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

inline bool decodes_as_utf8(const std::vector<std::uint8_t>& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::uint8_t lead = text[i];
    std::size_t length = 1;
    std::uint32_t code = lead;
    if (lead >= 0x80) {
      if ((lead >> 5) == 0x6) {
        length = 2;
        code = lead & 0x1F;
      } else if ((lead >> 4) == 0xE) {
        length = 3;
        code = lead & 0x0F;
      } else if ((lead >> 3) == 0x1E) {
        length = 4;
        code = lead & 0x07;
      } else {
        return false;
      }
      if (i + length > text.size()) return false;
      for (std::size_t k = 1; k < length; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) return false;
        code = code << 6 | (text[i + k] & 0x3F);
      }
      constexpr std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace fuzz
