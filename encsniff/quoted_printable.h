// Decoding of quoted-printable input: "=" and two hexadecimal digits become
// the byte they spell, "=" at a line end is a soft line break and vanishes,
// and everything else passes through literally. A byte passed on literally
// after "=" never starts a new escape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace encsniff {

class quoted_printable_decoder {
 public:
  // Appends the decoded form of the next input bytes to `out`; an escape
  // may be split across calls.
  void decode(const std::uint8_t* bytes, std::size_t count, std::string& out);
  // The end of input: an unfinished escape is passed on as it stands.
  void finish(std::string& out);

 private:
  enum class state { plain, after_equals, after_equals_cr, after_digit };
  state state_ = state::plain;
  char high_digit_ = 0;
};

}  // namespace encsniff
