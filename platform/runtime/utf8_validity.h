// Whether the input is valid UTF-8, or UTF-8 but for a few bad bytes.
// Fed the same blocks as the scoring; a block with faults has them counted
// one by one, and once they are more than one byte in a hundred it gives
// up for good, so other input costs it next to nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace text_guess {

class utf8_validity {
 public:
  void feed(const std::uint8_t* bytes, std::size_t count);
  // Everything fed so far is UTF-8, and no sequence is left unfinished.
  bool valid() const;
  // The same, except that the last sequence may be unfinished: what a
  // prefix of a longer text can show.
  bool valid_so_far() const { return !given_up_ && faults_ == 0; }
  // Bytes that break a sequence so far, and the offset of the first.
  std::uint64_t faults() const { return faults_; }
  std::uint64_t first_fault() const { return first_fault_; }
  std::uint64_t fed() const { return fed_; }
  // The last sequence fed is not finished.
  bool unfinished() const { return tail_[2] >= 0xC0 || tail_[1] >= 0xE0 || tail_[0] >= 0xF0; }
  // The faults were too many for a text in UTF-8.
  bool given_up() const { return given_up_; }

 private:
  void count_faults(const std::uint8_t* bytes, std::size_t count);
  bool too_many(std::uint64_t bytes) const { return faults_ > 16 && faults_ * 100 > bytes; }

  std::uint64_t faults_ = 0, first_fault_ = 0, fed_ = 0;
  bool given_up_ = false;
  // The last three bytes fed, the oldest first; blanks stand for none.
  std::array<std::uint8_t, 3> tail_ = {' ', ' ', ' '};
};

}  // namespace text_guess
