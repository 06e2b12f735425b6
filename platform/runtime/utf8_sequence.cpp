#include "platform/runtime/utf8_sequence.h"

namespace text_guess {

utf8_sequence read_sequence(const std::uint8_t* bytes, std::size_t available) {
  using status = utf8_sequence::status;
  const std::uint8_t lead = bytes[0];
  if (lead < 0x80) return {status::complete, 1, lead};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4) return {status::broken, 1, 0};
  const std::uint8_t lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const std::uint8_t highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= available) return {status::cut, k, 0};
    const std::uint8_t next = bytes[k];
    if (next < (k == 1 ? lowest : 0x80) || next > (k == 1 ? highest : 0xBF)) return {status::broken, k + 1, 0};
    c = c << 6 | (next & 0x3F);
  }
  return {status::complete, length, c};
}

std::size_t write_sequence(char32_t c, std::array<std::uint8_t, 4>& out) {
  if (c < 0x80) {
    out[0] = static_cast<std::uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<std::uint8_t>(0xC0 | c >> 6);
    out[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<std::uint8_t>(0xE0 | c >> 12);
    out[1] = static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<std::uint8_t>(0xF0 | c >> 18);
  out[1] = static_cast<std::uint8_t>(0x80 | (c >> 12 & 0x3F));
  out[2] = static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F));
  out[3] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace text_guess
