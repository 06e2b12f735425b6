// What html_to_text keeps of a page, decided a byte at a time: a tag goes
// from its "<" to its ">", an entity from its "&" to its ";" or, when the
// ";" is missing, to the next space or byte above "y", which is kept. The
// filter is deliberately this simple; pages with a ";" or ">" in odd places
// keep a little markup rather than lose text.
#pragma once

#include <cstdint>

namespace reformatter {

class html_filter {
 public:
  struct verdict {
    bool character;  // the byte itself is written
    bool line_end;   // then a line end
  };

  verdict take(std::uint8_t c) {
    if (in_entity_ && (c == ' ' || c > 'y')) {
      in_entity_ = false;
      output_on_ = true;
    }
    if (c == '<') output_on_ = false;
    if (c == '&') {
      output_on_ = false;
      in_entity_ = true;
    }
    const bool written = output_on_;
    if (c == '>' || c == ';') output_on_ = true;
    return {written, c == line_break_mark};
  }

 private:
  // The one control byte that asks for a line end of its own.
  static constexpr std::uint8_t line_break_mark = 0x10;

  bool output_on_ = true;
  bool in_entity_ = false;
};

}  // namespace reformatter
