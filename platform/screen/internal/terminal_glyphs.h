// How each CP866 byte is drawn on a terminal that speaks one character set,
// read from the set once into a table of 256 glyphs:
// as its own glyph where the set has it, else frames and shades through the
// terminal's line-drawing set (which curses replaces by "+", "-", "|" where
// the terminal has none), blocks as a blank in swapped colours, anything
// else as its nearest look-alike. Nothing the set cannot show is drawn.
#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/terminal_charset.h"

namespace platform {

class terminal_glyphs {
 public:
  struct glyph {
    wchar_t character = L' ';
    unsigned attributes = 0;  // curses A_* bits: A_ALTCHARSET for the line-drawing set
    bool swapped_colours = false;  // a block: the foreground fills the cell
  };

  // Needs curses started on the terminal, whose line-drawing set it reads.
  explicit terminal_glyphs(const terminal_charset::charset& set);

  const glyph& of(std::uint8_t cp866_byte) const { return glyphs_[cp866_byte]; }

  // The attribute byte a swapped-colours glyph is drawn with.
  static std::uint8_t swapped(std::uint8_t attribute) {
    return static_cast<std::uint8_t>((attribute & 0x0F) << 4 | attribute >> 4);
  }

 private:
  std::array<glyph, 256> glyphs_;
};

}  // namespace platform
