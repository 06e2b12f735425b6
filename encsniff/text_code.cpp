/*
 * Converts between characters and the bytes of one encoding, appending to the caller's buffer. A
 * code without a character table is UTF-8; any other looks up bytes through that table and
 * characters through its inverse, built once in the constructor. Both directions size the buffer
 * for the worst case, write through a raw pointer and trim at the end.
 */
#include "encsniff/text_code.h"

#include <algorithm>

#include "encsniff/registry.h"

namespace encsniff {

text_code text_code::utf8() { return text_code(); }

text_code::text_code(const character_table& characters)
    : characters_(std::make_shared<const character_table>(characters)) {
  auto byte_of = std::make_shared<std::vector<std::int16_t>>(0x10000, std::int16_t{-1});
  // If two bytes stood for one character, the higher byte would win.
  for (int byte = 0; byte < 256; ++byte) (*byte_of)[characters[byte]] = static_cast<std::int16_t>(byte);
  byte_of_ = std::move(byte_of);
}

void text_code::read(std::span<const std::uint8_t> bytes, std::u32string& out, std::size_t& lost) const {
  // No byte gives more than one character.
  const std::size_t start = out.size();
  out.resize(start + bytes.size());
  char32_t* put = out.data() + start;
  each_character(bytes, [&put](char32_t c) { *put++ = c; }, lost);
  out.resize(static_cast<std::size_t>(put - out.data()));
}

void text_code::write(std::u32string_view text, std::vector<std::uint8_t>& out, std::size_t& lost,
                      std::size_t give_up_after) const {
  // No character takes more than four bytes.
  const std::size_t start = out.size();
  out.resize(start + 4 * text.size());
  std::uint8_t* put = out.data() + start;
  std::array<std::uint8_t, 4> sequence{};
  for (const char32_t c : text) {
    if (!characters_) {
      if (c < 0x80) {
        *put++ = static_cast<std::uint8_t>(c);
        continue;
      }
      const std::size_t length = write_sequence(c, sequence);
      std::copy_n(sequence.begin(), length, put);
      put += length;
      continue;
    }
    // The inverse table ends at U+FFFF, so characters above it must not be used as an index.
    const std::int16_t byte = c < 0x10000 ? (*byte_of_)[c] : std::int16_t{-1};
    if (byte >= 0) {
      *put++ = static_cast<std::uint8_t>(byte);
      continue;
    }
    *put++ = '?';
    // `lost` keeps the caller's earlier count. Starting from 0 with a limit of 0, the first "?" is
    // written and then ends the loop.
    if (++lost > give_up_after) break;
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
}

text_code text_code_of(int encoding) {
  return encoding == utf8_index ? text_code::utf8() : text_code(characters_of(encoding));
}

}  // namespace encsniff
