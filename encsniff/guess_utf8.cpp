/*
 * Decides whether text fed in blocks is valid UTF-8 made up mostly of Cyrillic. Blocks must come
 * in text order, because a sequence cut at the end of one is carried to the next in pending_,
 * low_, high_ and cyrillic_lead_. The first bad byte clears valid_, after which feed reads nothing
 * more and the answer stays no.
 */
#include "encsniff/guess_utf8.h"

#include <cstring>

namespace encsniff {

namespace {

constexpr std::uint64_t high_bits = 0x8080808080808080u;

bool is_continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool is_cyrillic_lead(std::uint8_t byte) { return byte >= 0xD0 && byte <= 0xD3; }

}  // namespace

void utf8_cyrillic_check::start_sequence(std::uint8_t lead) {
  // E0, ED, F0 and F4 narrow the range of the second byte alone, which keeps out overlong forms,
  // surrogates and values past U+10FFFF.
  low_ = 0x80;
  high_ = 0xBF;
  cyrillic_lead_ = false;
  if (lead < 0xC2 || lead > 0xF4) {
    valid_ = false;
  } else if (lead < 0xE0) {
    pending_ = 1;
    cyrillic_lead_ = is_cyrillic_lead(lead);
  } else if (lead < 0xF0) {
    pending_ = 2;
    if (lead == 0xE0) low_ = 0xA0;
    if (lead == 0xED) high_ = 0x9F;
  } else {
    pending_ = 3;
    if (lead == 0xF0) low_ = 0x90;
    if (lead == 0xF4) high_ = 0x8F;
  }
}

void utf8_cyrillic_check::feed(const std::uint8_t* bytes, std::size_t count) {
  std::size_t i = 0;
  while (valid_ && i < count) {
    if (pending_ > 0) {
      const std::uint8_t byte = bytes[i++];
      if (byte < low_ || byte > high_) {
        valid_ = false;
        break;
      }
      ++high_bytes_;
      low_ = 0x80;
      high_ = 0xBF;
      if (--pending_ == 0 && cyrillic_lead_) cyrillic_bytes_ += 2;
      continue;
    }
    // Runs of ASCII go eight bytes at a time.
    for (std::uint64_t word; i + 8 <= count; i += 8) {
      std::memcpy(&word, bytes + i, sizeof word);
      if (word & high_bits) break;
    }
    if (i == count) break;
    const std::uint8_t byte = bytes[i];
    if (byte < 0x80) {
      ++i;
      continue;
    }
    // A whole two-byte sequence in the block, the bulk of Cyrillic text.
    if (byte >= 0xC2 && byte <= 0xDF && i + 1 < count) {
      valid_ = is_continuation(bytes[i + 1]);
      high_bytes_ += 2;
      if (is_cyrillic_lead(byte)) cyrillic_bytes_ += 2;
      i += 2;
      continue;
    }
    ++high_bytes_;
    ++i;
    start_sequence(byte);
  }
}

bool utf8_cyrillic_check::looks_like_utf8_cyrillic() const {
  // Two thirds of the high bytes are enough: 4 letters and a three-byte dash give 3 * 8 = 24
  // against 2 * 11 = 22.
  return valid_ && pending_ == 0 && cyrillic_bytes_ > 0 && 3 * cyrillic_bytes_ >= 2 * high_bytes_;
}

}  // namespace encsniff
