/*
 * A state machine turns quoted-printable text into bytes. Stretches without "=" are copied whole;
 * after an "=" the decoder takes one byte at a time until the escape is settled, then goes back to
 * plain. The state and the first digit live in the object, so blocks may be cut anywhere, and
 * finish must follow the last block to release what is still pending.
 */
#include "encsniff/quoted_printable.h"

#include <cstring>

namespace encsniff {

namespace {
int hex_value(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  return -1;
}
}  // namespace

void quoted_printable_decoder::decode(const std::uint8_t* bytes, std::size_t count, std::string& out) {
  const std::uint8_t* const end = bytes + count;
  while (bytes < end) {
    if (state_ == state::plain) {
      const auto* equals = static_cast<const std::uint8_t*>(std::memchr(bytes, '=', end - bytes));
      const std::uint8_t* stop = equals ? equals : end;
      out.append(reinterpret_cast<const char*>(bytes), stop - bytes);
      if (!equals) return;
      bytes = equals + 1;
      state_ = state::after_equals;
      continue;
    }
    const auto byte = static_cast<char>(*bytes++);
    switch (state_) {
      case state::after_equals:
        if (hex_value(byte) >= 0) {
          high_digit_ = byte;
          state_ = state::after_digit;
          continue;
        }
        if (byte == '\r') {
          state_ = state::after_equals_cr;
          continue;
        }
        // A bare LF is a soft break and adds nothing. In "==41" the second "=" is used up here, so
        // "41" follows as plain text.
        if (byte != '\n') out += {'=', byte};
        break;
      case state::after_equals_cr:
        if (byte != '\n') out += {'=', '\r', byte};
        break;
      case state::after_digit:
        // For "=C1" the digits give 12 * 16 + 1 = 193, the byte 0xC1.
        if (const int low = hex_value(byte); low >= 0)
          out += static_cast<char>(hex_value(high_digit_) * 16 + low);
        else
          out += {'=', high_digit_, byte};
        break;
      case state::plain:
        break;
    }
    state_ = state::plain;
  }
}

void quoted_printable_decoder::finish(std::string& out) {
  switch (state_) {
    case state::after_equals: out += '='; break;
    case state::after_equals_cr: out += "=\r"; break;
    case state::after_digit: out += {'=', high_digit_}; break;
    case state::plain: break;
  }
  state_ = state::plain;
}

}  // namespace encsniff
