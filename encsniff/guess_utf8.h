// Whether the input is valid UTF-8, which the guess takes for UTF-8 when
// its high bytes are mostly Cyrillic. Fed the same blocks as the scoring,
// and gives up for good at the first block that cannot be UTF-8, so other
// input costs it next to nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace encsniff {

class utf8_validity {
 public:
  void feed(const std::uint8_t* bytes, std::size_t count);
  // Everything fed so far is UTF-8, and no sequence is left unfinished.
  bool valid() const;
  // The same, except that the last sequence may be unfinished: what a
  // prefix of a longer text can show.
  bool valid_so_far() const { return valid_; }

 private:
  bool valid_ = true;
  // The last three bytes fed, the oldest first; blanks stand for none.
  std::array<std::uint8_t, 3> tail_ = {' ', ' ', ' '};
};

}  // namespace encsniff
