/*
 * These tests write through the console and then read screen memory back as text and attribute
 * bytes, so they check what would be seen and not just the console's own state. The fixture
 * installs a fresh headless machine before each test. Tests that need keys or the beep count
 * install another one, which replaces it. Cursor checks often compare the window-relative position
 * with the hardware cursor, as the two must agree.
 */
#include "platform/screen/console.h"

#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"

namespace {

using platform::row_attributes;
using platform::row_text;

class console_test : public ::testing::Test {
 protected:
  void SetUp() override { platform::use_headless(); }
  static std::string cut(int row, int from, int count) {
    const std::string text = row_text(row);
    // Only ASCII and box glyphs are compared through this, one byte each or
    // all the same width, so a plain cut is enough for the ASCII rows used.
    return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
  }
};

// The window is five cells wide, so "e" fills column 15 and "f" starts the next row. After "h" the
// window column is 4, which is screen column 11 + 4 - 1 = 14. The cuts take in columns 10 and 16
// to show that both neighbours stay blank.
TEST_F(console_test, text_wraps_at_the_window_edge_and_stays_inside_it) {
  console::window(11, 3, 15, 6);
  console::write("abcdefgh");
  EXPECT_EQ(cut(3, 10, 7), " abcde ");
  EXPECT_EQ(cut(4, 10, 7), " fgh   ");
  EXPECT_EQ(console::where_x(), 4);
  EXPECT_EQ(console::where_y(), 2);
  EXPECT_EQ(video::cursor_column(), 14);
  EXPECT_EQ(video::cursor_row(), 4);
}

TEST_F(console_test, writing_below_the_bottom_scrolls_only_the_window_in_current_colours) {
  console::write("outside");  // row 1, left of and above the window
  console::window(11, 3, 15, 4);
  console::text_color(14);
  console::text_background(1);
  // The tenth character lands in the bottom-right cell and scrolls at once: the A row is lost, the
  // B row moves up to row 3, and row 4 is blanked in yellow on blue, 0x1E. Attribute index 10 is
  // column 11, as the vector counts from 0.
  console::write("AAAAABBBBB");  // fills both rows; the last cell scrolls
  EXPECT_EQ(cut(3, 11, 5), "BBBBB");
  EXPECT_EQ(cut(4, 11, 5), "     ");
  EXPECT_EQ(row_attributes(4)[10], 0x1E);
  EXPECT_EQ(row_attributes(4)[9], 0x07) << "the cell left of the window keeps its colours";
  EXPECT_EQ(cut(1, 1, 7), "outside");
  EXPECT_EQ(console::where_x(), 1);
  EXPECT_EQ(console::where_y(), 2);
}

TEST_F(console_test, the_last_cell_written_short_or_stored_directly_does_not_scroll) {
  console::window(1, 24, 80, 25);
  console::write(std::string(80, 'a'));
  // After 79 characters the cursor stands on column 80 with nothing scrolled. The direct store of
  // "c" does not move it, so "d" replaces "c" and then causes the scroll.
  console::write(std::string(79, 'b'));
  video::put_char(80, 25, 'c');
  EXPECT_EQ(row_text(24), std::string(80, 'a'));
  EXPECT_EQ(row_text(25), std::string(79, 'b') + "c");
  console::write("d");
  EXPECT_EQ(row_text(24), std::string(79, 'b') + "d");
  EXPECT_EQ(row_text(25), std::string(80, ' '));
}

TEST_F(console_test, a_window_that_does_not_fit_or_has_swapped_corners_is_ignored) {
  console::window(5, 5, 20, 10);
  console::go_to_xy(3, 3);
  struct request {
    int left, top, right, bottom;
  };
  // Each request breaks one condition alone: left, top, right and bottom out of range, then the
  // columns swapped, then the rows.
  for (const auto r : {request{0, 1, 10, 10}, request{1, 0, 10, 10}, request{1, 1, 81, 10},
                       request{1, 1, 10, 26}, request{10, 1, 9, 10}, request{1, 10, 10, 9}}) {
    console::window(r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(console::window_left(), 5);
    EXPECT_EQ(console::window_bottom(), 10);
    EXPECT_EQ(console::where_x(), 3) << "an ignored request leaves the cursor";
  }
  // A window of a single cell in the screen's last corner is still valid.
  console::window(80, 25, 80, 25);
  EXPECT_EQ(console::window_left(), 80);
  EXPECT_EQ(video::cursor_column(), 80);
  EXPECT_EQ(video::cursor_row(), 25);
}

TEST_F(console_test, colour_rules) {
  struct step {
    int color, background;
    std::uint8_t attr;
  };
  // Above 15 blinks in colour mod 16; the background keeps its low three bits.
  for (const auto s : {step{17, 12, 0xC1}, step{15, 15, 0x7F}, step{31, 0, 0x8F}, step{4, 9, 0x14}}) {
    // For 17 on 12 the text gives 0x81 and the background 12 & 7 = 4 gives 0x40, together 0xC1.
    // The next step, 15 on 15, also shows that the blink bit left by the first is cleared, giving
    // 0x7F.
    console::text_color(s.color);
    console::text_background(s.background);
    EXPECT_EQ(console::text_attr(), s.attr) << s.color << " on " << s.background;
  }
  // 0x9A keeps 0x8A under the mask 0x8F, and background 3 adds 0x30, which makes 0xBA.
  console::set_text_attr(0x9A);
  console::text_background(3);
  EXPECT_EQ(console::text_attr(), 0xBA) << "the background leaves the blink bit";
}

TEST_F(console_test, control_characters_act_as_on_the_dos_console) {
  auto& machine = platform::use_headless();
  console::window(1, 1, 10, 2);
  // Backspace puts "X" over "c", the carriage return puts "Y" over "a", and the line feed drops
  // from column 2 to column 2 of the next row, where "Z" goes.
  console::write("abc\bX\rY\nZ\a");
  EXPECT_EQ(cut(1, 1, 4), "YbX ");
  EXPECT_EQ(cut(2, 1, 4), " Z  ") << "a line feed keeps the column";
  EXPECT_EQ(machine.beeps(), 1);
  console::write("\r\b\n");
  EXPECT_EQ(console::where_x(), 1) << "backspace stops at the left edge";
  EXPECT_EQ(cut(1, 1, 4), " Z  ") << "a line feed on the last row scrolls";
}

TEST_F(console_test, clearing_and_positioning_are_window_relative) {
  console::write(std::string(80 * 3, '#'));
  console::window(3, 2, 8, 3);
  console::text_background(2);
  // Window column 4 is screen column 6, so columns 6 to 8 are blanked and the marks from column 9
  // on survive. The window is six columns wide, which puts column 7 outside it further down.
  console::go_to_xy(4, 1);
  console::clear_to_eol();
  EXPECT_EQ(cut(2, 1, 10), "#####   ##");
  EXPECT_EQ(row_attributes(2)[5], 0x27);
  console::go_to_xy(7, 1);  // outside: ignored
  EXPECT_EQ(console::where_x(), 4);
  console::clear_screen();
  EXPECT_EQ(cut(3, 1, 10), "##      ##");
  EXPECT_EQ(console::where_x(), 1);
  EXPECT_EQ(console::where_y(), 1);
  EXPECT_EQ(video::cursor_column(), 3);
}

TEST_F(console_test, read_line_echoes_takes_back_with_backspace_and_cuts_to_length) {
  // The "b" is taken back and both bytes of F1 are dropped, so "a" and the three Cyrillic letters
  // fill the limit of four CP866 bytes. "xyz" is then refused.
  platform::use_headless(platform::key_script{}
                             .text("ab")
                             .key(keyboard::backspace)
                             .extended(keyboard::scan::f1)
                             .text("Дом"_cp866)
                             .text("xyz")
                             .enter());
  console::go_to_xy(1, 5);
  EXPECT_EQ(console::read_line(4), "aДом"_cp866);
  // The blank after the word shows that a refused character is not echoed either. The length is
  // taken from the UTF-8 string because a Cyrillic letter has two bytes there.
  EXPECT_EQ(row_text(5).substr(0, std::string("aДом ").size()), "aДом ");
  EXPECT_EQ(console::where_y(), 6);
  EXPECT_EQ(console::where_x(), 1);
}

TEST_F(console_test, esc_abandons_the_line) {
  // The Enter after Esc is there to be left over for the next read.
  platform::use_headless(platform::key_script{}.text("xyz").escape().enter());
  EXPECT_EQ(console::read_line(10), std::nullopt);
  EXPECT_EQ(keyboard::read_key(), keyboard::enter) << "nothing after Esc is taken";
}

TEST_F(console_test, backspace_on_an_empty_line_does_nothing) {
  platform::use_headless(
      platform::key_script{}.key(keyboard::backspace).key(keyboard::backspace).text("q").enter());
  // Starting at column 5 leaves room to the left, so a backspace wrongly echoed would move "q"
  // away from column 5.
  console::go_to_xy(5, 1);
  EXPECT_EQ(console::read_line(10), "q");
  EXPECT_EQ(cut(1, 4, 3), " q ");
}

TEST_F(console_test, screen_rows_read_back_as_glyphs) {
  // 0x10 and 0x1B are control codes elsewhere, but here they are not among the four that act, so
  // they appear as arrows.
  console::write("╔═Привет\x10\x1B"_cp866);
  EXPECT_EQ(row_text(1).substr(0, std::string("╔═Привет►←").size()), "╔═Привет►←");
}

}  // namespace
