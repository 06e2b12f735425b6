// A text's characters written as bytes and read back, in UTF-8 or in any
// code page of 256 characters, one character at a time: the pieces of a
// wrong conversion and of its undoing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "encsniff/internal/utf8_sequence.h"
#include "encsniff/internal/utf8_tables.h"

namespace encsniff {

// U+FFFD: what a reading puts for bytes it cannot read.
inline constexpr char32_t replacement_character = 0xFFFD;

class text_code {
 public:
  static text_code utf8();
  explicit text_code(const character_table& characters);

  // Appends the characters `bytes` stand for. A byte that starts no UTF-8
  // sequence reads as U+FFFD and adds one to `lost`.
  void read(std::span<const std::uint8_t> bytes, std::u32string& out, std::size_t& lost) const;
  // The same characters handed to `take` one by one, with nothing stored.
  template <typename Take>
  void each_character(std::span<const std::uint8_t> bytes, Take&& take, std::size_t& lost) const;
  // Appends the bytes of `text`; a character the code cannot hold is
  // written as "?" and adds one to `lost`. Stops once `lost` passes
  // `give_up_after`.
  void write(std::u32string_view text, std::vector<std::uint8_t>& out, std::size_t& lost,
             std::size_t give_up_after = SIZE_MAX) const;
  bool is_utf8() const { return !characters_; }

 private:
  text_code() = default;
  // Shared, since every code is made once and copied about.
  std::shared_ptr<const character_table> characters_;
  // The byte of each character below U+10000, or -1.
  std::shared_ptr<const std::vector<std::int16_t>> byte_of_;
};

// The code of a registry index or `utf8_index`.
text_code text_code_of(int encoding);

template <typename Take>
void text_code::each_character(std::span<const std::uint8_t> bytes, Take&& take, std::size_t& lost) const {
  if (characters_) {
    for (const std::uint8_t byte : bytes) take(static_cast<char32_t>((*characters_)[byte]));
    return;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    // ASCII and the two-byte characters (every Russian letter) the short way.
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
      take(static_cast<char32_t>(lead));
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && i + 1 < bytes.size() && (bytes[i + 1] & 0xC0) == 0x80) {
      take(static_cast<char32_t>((lead & 0x1F) << 6 | (bytes[i + 1] & 0x3F)));
      i += 2;
      continue;
    }
    const utf8_sequence found = read_sequence(bytes.data() + i, bytes.size() - i);
    if (found.state == utf8_sequence::status::complete) {
      take(found.character);
      i += found.length;
      continue;
    }
    take(replacement_character);
    ++lost;
    // A broken sequence gives up its first byte only, so that the next
    // lead byte starts afresh.
    ++i;
  }
}

}  // namespace encsniff
