// Whether the input is valid UTF-8, an encoding the program does not know:
// Cyrillic text in it is then guessed as one of the program's own, and the
// user should hear that the result is only a reversible shuffle of its
// bytes. Fed the same blocks as the scoring, and gives up for good at the
// first block that cannot be UTF-8, so other input costs it next to nothing.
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

 private:
  bool valid_ = true;
  // The last three bytes fed, the oldest first; blanks stand for none.
  std::array<std::uint8_t, 3> tail_ = {' ', ' ', ' '};
};

}  // namespace encsniff
