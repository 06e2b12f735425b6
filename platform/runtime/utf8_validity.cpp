#include "platform/runtime/utf8_validity.h"

#include <algorithm>

#include "platform/runtime/utf8_sequence.h"

namespace text_guess {

namespace {

// Whether `byte` may follow the three bytes before it, the nearest last.
// Each byte is judged by its neighbours alone, with no state carried from
// one to the next, so the loop below runs many bytes at once: a byte must
// be a continuation exactly when a lead before it still wants one, and the
// second byte after E0, ED, F0 and F4 is narrowed so that overlong forms,
// surrogates and code points past U+10FFFF do not pass.
inline std::uint8_t fault(std::uint8_t before3, std::uint8_t before2, std::uint8_t before1, std::uint8_t byte) {
  const int continuation = (byte & 0xC0) == 0x80;
  const int wanted = (before1 >= 0xC0) | (before2 >= 0xE0) | (before3 >= 0xF0);
  const int never = (byte == 0xC0) | (byte == 0xC1) | (byte >= 0xF5);
  const int narrowed = ((before1 == 0xE0) & (byte < 0xA0)) | ((before1 == 0xED) & (byte > 0x9F)) |
                       ((before1 == 0xF0) & (byte < 0x90)) | ((before1 == 0xF4) & (byte > 0x8F));
  return static_cast<std::uint8_t>((continuation ^ wanted) | never | narrowed);
}

// Bytes are judged a fixed number at a time, which lets the compiler turn
// each group into a few vector instructions.
constexpr std::size_t group = 64;

}  // namespace

void utf8_validity::feed(const std::uint8_t* bytes, std::size_t count) {
  if (given_up_ || count == 0) return;
  std::uint8_t faults = 0;
  // The first three bytes look back into the block before.
  std::array<std::uint8_t, 6> seam{tail_[0], tail_[1], tail_[2]};
  const std::size_t head = std::min<std::size_t>(count, 3);
  std::copy(bytes, bytes + head, seam.begin() + 3);
  for (std::size_t i = 0; i < head; ++i) faults |= fault(seam[i], seam[i + 1], seam[i + 2], seam[i + 3]);
  std::size_t i = 3;
  for (; i + group <= count; i += group) {
    const std::uint8_t* from = bytes + i - 3;
    for (std::size_t j = 0; j < group; ++j) faults |= fault(from[j], from[j + 1], from[j + 2], from[j + 3]);
  }
  for (; i < count; ++i) faults |= fault(bytes[i - 3], bytes[i - 2], bytes[i - 1], bytes[i]);
  if (faults != 0) count_faults(bytes, count);
  fed_ += count;
  if (too_many(fed_)) given_up_ = true;
  if (count >= 3)
    std::copy(bytes + count - 3, bytes + count, tail_.begin());
  else
    std::copy(seam.begin() + head, seam.begin() + head + 3, tail_.begin());
}

// Only a block that has faults comes here, so the pass a sequence at a
// time costs nothing on valid text. A broken sequence counts once, and
// gives up only its first byte, as a reading of the text would.
void utf8_validity::count_faults(const std::uint8_t* bytes, std::size_t count) {
  // The continuations a sequence of the block before still wants.
  std::size_t i = tail_[2] >= 0xF0 ? 3 : tail_[2] >= 0xE0 ? 2 : tail_[2] >= 0xC0 ? 1 : 0;
  if (i == 0) i = tail_[1] >= 0xF0 ? 2 : tail_[1] >= 0xE0 ? 1 : 0;
  if (i == 0) i = tail_[0] >= 0xF0 ? 1 : 0;
  const std::size_t wanted = std::min(i, count);
  const std::uint64_t before = faults_;
  for (i = 0; i < wanted && (bytes[i] & 0xC0) == 0x80; ++i) {
  }
  if (i < wanted && faults_++ == 0) first_fault_ = fed_;
  while (i < count) {
    const utf8_sequence found = read_sequence(bytes + i, count - i);
    if (found.state == utf8_sequence::status::cut) break;
    if (found.state == utf8_sequence::status::complete) {
      i += found.length;
      continue;
    }
    if (faults_++ == 0) first_fault_ = fed_ + i;
    ++i;
    // Too many already: the text is no UTF-8, and counting on costs time.
    if (too_many(fed_ + i)) {
      given_up_ = true;
      return;
    }
  }
  // A fault the neighbours showed, in a sequence the block before began.
  if (faults_ == before && faults_++ == 0) first_fault_ = fed_;
}

bool utf8_validity::valid() const { return !given_up_ && faults_ == 0 && !unfinished(); }

}  // namespace text_guess
