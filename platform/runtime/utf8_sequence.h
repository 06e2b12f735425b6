// One UTF-8 sequence read or written, shared by the test of UTF-8, the
// block codec and the repair's character-by-character steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace text_guess {

struct utf8_sequence {
  enum class status { complete, cut, broken };
  status state;
  // complete: the bytes it takes; broken: those up to the first that
  // breaks it, which does not depend on where a block ends.
  std::size_t length;
  char32_t character;
};

// The sequence at `bytes`, of which `available` (at least one) are at hand.
// Overlong forms, surrogates and code points past U+10FFFF are broken.
utf8_sequence read_sequence(const std::uint8_t* bytes, std::size_t available);

// The UTF-8 of `c` into `out`; gives its length.
std::size_t write_sequence(char32_t c, std::array<std::uint8_t, 4>& out);

}  // namespace text_guess
