// Conversions between UTF-8 and each of the program's encodings, block by
// block, with sequences cut anywhere by the blocks. Writing UTF-8 cannot
// fail; reading it stops at the first byte that is no UTF-8 or the first
// character the target cannot hold, and says where.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/utf8_sequence.h"

namespace encsniff {

// The bytes of one encoding (a registry index) written as UTF-8.
class utf8_encoder {
 public:
  explicit utf8_encoder(int encoding);
  // Appends the UTF-8 of `count` bytes to `out`.
  void encode(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out) const;

 private:
  // Each byte's sequence, its first byte lowest, so that one four-byte
  // store writes it whatever its length.
  std::array<std::uint32_t, 256> packed_{};
  std::array<std::uint8_t, 256> length_{};
};

struct utf8_fault {
  enum class kind { none, invalid, unrepresentable };
  kind what = kind::none;
  // Of the faulty sequence's first byte, counted from 0 over all input.
  std::uint64_t offset = 0;
  // `invalid`: the sequence up to and with the first byte that breaks it.
  std::string bytes;
  // `unrepresentable`: the character.
  char32_t character = 0;
};

// UTF-8 read into the bytes of one encoding, or, with `utf8_index` as the
// target, only checked and passed on as it is. A byte-order mark at the
// very start is no character of a text and is dropped when the target is
// one of the registry's.
class utf8_decoder {
 public:
  explicit utf8_decoder(int target);
  // Appends the converted bytes to `out`. At a fault gives false, leaves
  // `out` as it was before the call, and takes no more input.
  bool decode(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out);
  // After the last block: false when a sequence is left unfinished.
  bool finish();
  const utf8_fault& fault() const { return fault_; }

 private:
  // Gives false at a fault; else adds the output of the sequence found at
  // `at` to `put`.
  bool take(const std::uint8_t* at, const text_guess::utf8_sequence& found, std::uint64_t offset, std::uint8_t*& put);
  bool fail(utf8_fault::kind what, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count,
            char32_t character);

  // The target byte of a character, or -1.
  std::int16_t byte_of(char32_t c) const { return c < 0x10000 ? pages_[page_of_[c >> 8]][c & 0xFF] : -1; }

  bool keep_;
  // The characters below U+10000 in pages of 256; the few pages a target
  // uses are kept, every other one is page 0, which holds none.
  std::array<std::uint16_t, 256> page_of_{};
  std::vector<std::array<std::int16_t, 256>> pages_;
  // The same for the characters of one and two bytes (below U+0800), in
  // one lookup: nearly every character of a Russian text.
  std::array<std::int16_t, 0x800> short_byte_of_{};
  // The start of a sequence the last block cut off.
  std::array<std::uint8_t, 4> pending_{};
  std::size_t pending_count_ = 0;
  std::uint64_t consumed_ = 0;  // input bytes before the current block
  utf8_fault fault_;
};

}  // namespace encsniff
