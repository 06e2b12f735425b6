// Whether the input is UTF-8 text written in Cyrillic, an encoding the
// program does not know: it is then guessed as one of its own, and the user
// should hear that the result is only a reversible shuffle of the bytes.
// Fed the same blocks as the scoring; it gives up for good at the first
// byte that cannot be UTF-8, so other input costs it next to nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace encsniff {

class utf8_cyrillic_check {
 public:
  void feed(const std::uint8_t* bytes, std::size_t count);

  // Valid UTF-8 to its end, and at least two thirds of its bytes 80 to FF
  // are the two-byte sequences of U+0400 to U+04FF (D0 80 to D3 BF).
  bool looks_like_utf8_cyrillic() const;

 private:
  void start_sequence(std::uint8_t lead);

  bool valid_ = true;
  // Continuation bytes still due, and the range the next one must be in
  // (narrower after E0, ED, F0 and F4, so that overlong forms and
  // surrogates do not pass).
  int pending_ = 0;
  std::uint8_t low_ = 0x80, high_ = 0xBF;
  bool cyrillic_lead_ = false;
  std::uint64_t high_bytes_ = 0;
  std::uint64_t cyrillic_bytes_ = 0;
};

}  // namespace encsniff
