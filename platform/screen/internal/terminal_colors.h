// The PC's sixteen text colours on whatever the terminal can show: the
// attribute byte of a cell becomes a curses colour pair and video attributes.
// Bit 7 of the attribute is a bright background, as on adapters set up
// without blinking.
#pragma once

#include <cstdint>

namespace platform {

class terminal_palette {
 public:
  enum class depth { none, eight, sixteen };

  // From the terminal's COLORS and COLOR_PAIRS.
  static depth depth_for(int colors, int color_pairs);

  explicit terminal_palette(depth d) : depth_(d) {}

  // Defines the colour pairs; needs an initialised curses screen.
  void install() const;

  struct style {
    short pair;
    unsigned attributes;  // curses A_* bits
  };
  style style_of(std::uint8_t attribute) const;

  // The curses colour number of a PC colour 0 to 15.
  static short curses_color(int pc_color);

 private:
  depth depth_;
};

}  // namespace platform
