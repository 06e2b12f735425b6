/*
 * Checks how PC colours and attribute bytes become curses colours, pairs and attributes at each
 * colour depth; the functions called are plain arithmetic, so curses is never started.
 */
#include "platform/screen/internal/terminal_colors.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace {

using platform::terminal_palette;

// Bit 3 passes through unchanged: PC colour 1 gives COLOR_BLUE and 9 gives COLOR_BLUE + 8.
TEST(terminal_colors, pc_colour_order_maps_onto_the_terminals) {
  const short expected[16] = {COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,     COLOR_CYAN,
                              COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,    COLOR_WHITE,
                              COLOR_BLACK + 8, COLOR_BLUE + 8,    COLOR_GREEN + 8, COLOR_CYAN + 8,
                              COLOR_RED + 8,   COLOR_MAGENTA + 8, COLOR_YELLOW + 8, COLOR_WHITE + 8};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(terminal_palette::curses_color(c), expected[c]) << c;
}

TEST(terminal_colors, the_depth_follows_what_the_terminal_offers) {
  EXPECT_EQ(terminal_palette::depth_for(256, 65536), terminal_palette::depth::sixteen);
  EXPECT_EQ(terminal_palette::depth_for(16, 256), terminal_palette::depth::sixteen);
  // Sixteen colours need 16 * 16 = 256 pairs, one for each foreground and background; one pair
  // fewer drops to eight, which needs 8 * 8 = 64.
  EXPECT_EQ(terminal_palette::depth_for(16, 255), terminal_palette::depth::eight);
  EXPECT_EQ(terminal_palette::depth_for(8, 64), terminal_palette::depth::eight);
  EXPECT_EQ(terminal_palette::depth_for(8, 63), terminal_palette::depth::none);
  EXPECT_EQ(terminal_palette::depth_for(0, 0), terminal_palette::depth::none);
}

TEST(terminal_colors, every_attribute_has_its_own_pair_on_sixteen_colours_bit_7_a_bright_background) {
  const terminal_palette palette(terminal_palette::depth::sixteen);
  EXPECT_EQ(palette.style_of(0x00).pair, 0);
  // The low four bits of 0x1E are foreground 14 and the high four background 1, giving pair 30.
  EXPECT_EQ(palette.style_of(0x1E).pair, 14 + 1 * 16);
  EXPECT_EQ(palette.style_of(0xFF).pair, 255);
  EXPECT_EQ(palette.style_of(0xC1).attributes, A_NORMAL) << "bit 7 does not blink";
}

TEST(terminal_colors, eight_colours_show_bright_text_as_bold_and_keep_the_low_background) {
  const terminal_palette palette(terminal_palette::depth::eight);
  // Foreground 14 loses its bright bit and becomes 6, so the pair is 14; the lost bit returns as
  // A_BOLD.
  EXPECT_EQ(palette.style_of(0x1E).pair, 6 + 1 * 8);
  EXPECT_EQ(palette.style_of(0x1E).attributes, A_BOLD);
  // Background 9 is masked to 1, so both attributes share pair 14.
  EXPECT_EQ(palette.style_of(0x96).pair, palette.style_of(0x16).pair);
  EXPECT_EQ(palette.style_of(0x16).attributes, A_NORMAL);
}

TEST(terminal_colors, without_colour_a_background_shows_as_reverse) {
  const terminal_palette palette(terminal_palette::depth::none);
  EXPECT_EQ(palette.style_of(0x07).attributes, A_NORMAL);
  // Any background whose low three bits are not zero reverses the cell.
  EXPECT_EQ(palette.style_of(0x70).attributes, A_REVERSE);
  EXPECT_EQ(palette.style_of(0x0F).attributes, A_BOLD);
}

}  // namespace
