#include "encsniff/text_code.h"

#include "encsniff/internal/utf8_sequence.h"
#include "encsniff/registry.h"

namespace encsniff {

text_code text_code::utf8() { return text_code(); }

text_code::text_code(const character_table& characters)
    : characters_(std::make_shared<const character_table>(characters)) {
  auto byte_of = std::make_shared<std::vector<std::int16_t>>(0x10000, std::int16_t{-1});
  for (int byte = 0; byte < 256; ++byte) (*byte_of)[characters[byte]] = static_cast<std::int16_t>(byte);
  byte_of_ = std::move(byte_of);
}

void text_code::read(std::span<const std::uint8_t> bytes, std::u32string& out, std::size_t& lost) const {
  // No byte gives more than one character.
  const std::size_t start = out.size();
  out.resize(start + bytes.size());
  char32_t* put = out.data() + start;
  if (characters_) {
    for (const std::uint8_t byte : bytes) *put++ = (*characters_)[byte];
    return;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    // ASCII and the two-byte characters (every Russian letter) the short way.
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
      *put++ = lead;
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && i + 1 < bytes.size() && (bytes[i + 1] & 0xC0) == 0x80) {
      *put++ = static_cast<char32_t>((lead & 0x1F) << 6 | (bytes[i + 1] & 0x3F));
      i += 2;
      continue;
    }
    const utf8_sequence found = read_sequence(bytes.data() + i, bytes.size() - i);
    if (found.state == utf8_sequence::status::complete) {
      *put++ = found.character;
      i += found.length;
      continue;
    }
    *put++ = replacement_character;
    ++lost;
    // A broken sequence gives up its first byte only, so that the next
    // lead byte starts afresh.
    ++i;
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
}

void text_code::write(std::u32string_view text, std::vector<std::uint8_t>& out, std::size_t& lost,
                      std::size_t give_up_after) const {
  std::array<std::uint8_t, 4> sequence{};
  for (const char32_t c : text) {
    if (!characters_) {
      out.insert(out.end(), sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(write_sequence(c, sequence)));
      continue;
    }
    const std::int16_t byte = c < 0x10000 ? (*byte_of_)[c] : std::int16_t{-1};
    if (byte >= 0) {
      out.push_back(static_cast<std::uint8_t>(byte));
      continue;
    }
    out.push_back('?');
    if (++lost > give_up_after) return;
  }
}

text_code text_code_of(int encoding) {
  return encoding == utf8_index ? text_code::utf8() : text_code(characters_of(encoding));
}

}  // namespace encsniff
