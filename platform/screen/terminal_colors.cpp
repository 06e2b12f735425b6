#include "platform/screen/internal/terminal_colors.h"

#include <curses.h>

namespace platform {

terminal_palette::depth terminal_palette::depth_for(int colors, int color_pairs) {
  if (colors >= 16 && color_pairs >= 256) return depth::sixteen;
  if (colors >= 8 && color_pairs >= 64) return depth::eight;
  return depth::none;
}

short terminal_palette::curses_color(int pc_color) {
  // The PC counts blue, green, red; curses counts red, green, blue.
  static constexpr short low[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(low[pc_color & 7] + (pc_color & 8));
}

void terminal_palette::install() const {
  if (depth_ == depth::none) return;
  // Pair 0 cannot be defined like the others, but it can be told to mean
  // black on black, so that every combination fits the pairs a terminal
  // usually has (64 or 256).
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  const int kinds = depth_ == depth::sixteen ? 16 : 8;
  for (int pair = 1; pair < kinds * kinds; ++pair)
    init_pair(static_cast<short>(pair), curses_color(pair % kinds), curses_color(pair / kinds));
}

terminal_palette::style terminal_palette::style_of(std::uint8_t attribute) const {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4;
  switch (depth_) {
    case depth::sixteen:
      return {static_cast<short>(foreground + background * 16), A_NORMAL};
    case depth::eight:
      return {static_cast<short>((foreground & 7) + (background & 7) * 8),
              static_cast<unsigned>(foreground & 8 ? A_BOLD : A_NORMAL)};
    case depth::none:
      break;
  }
  return {0, static_cast<unsigned>(((background & 7) != 0 ? A_REVERSE : A_NORMAL) |
                                   (foreground & 8 ? A_BOLD : A_NORMAL))};
}

}  // namespace platform
