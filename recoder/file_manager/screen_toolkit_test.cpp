/*
 * Runs the screen and keyboard routines on the headless machine and reads the result back from
 * screen memory, both characters and colour attributes. The fixture starts each test with a fresh
 * machine; tests that need keys start it again with a script, which must be in place before the
 * routine waits. Menus and questions are driven by tables of key sequences, and the number of keys
 * left shows whether a routine read exactly as far as it should. Attributes are written as
 * background digit, then text digit.
 */
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"

namespace file_manager {
namespace {

namespace scan = keyboard::scan;
using platform::cells_text;
using platform::key_script;

// SetUp starts a machine without keys. A test that calls start again gets a new one, so anything
// it drew or set before that call should not be relied on.
class screen_toolkit_test : public ::testing::Test {
 protected:
  // The machine has to be in use before the two resets, since they work on its screen and on the
  // shared state.
  void start(key_script keys = {}) {
    machine_ = &platform::use_headless(std::move(keys));
    reset_screen();
    reset_file_manager();
  }
  std::size_t keys_left() const { return machine_->keys_left(); }

  void SetUp() override { start(); }

  platform::headless_backend* machine_ = nullptr;
};

TEST_F(screen_toolkit_test, start_up_keeps_the_cursor_shape_and_blanks_every_menu_line) {
  // start has left the cursor hidden, so another shape is set here to show that
  // init_screen_toolkit saves the current one.
  video::set_cursor_shape(0x0D0E);
  init_screen_toolkit();
  EXPECT_EQ(toolkit().saved_cursor, 0x0D0E);
  for (int n = 1; n <= menu_line_count; ++n) EXPECT_EQ(menu_line(n), " ");
  EXPECT_EQ(key_label(1), "      ");
  EXPECT_EQ(key_label(10), "     ");
  reset_screen();
  EXPECT_EQ(get_cursor_shape(), hidden_cursor_shape);
}

TEST_F(screen_toolkit_test, a_box_frames_its_window_and_leaves_the_window_set) {
  // The window covers columns 25 to 54 and rows 8 to 14. The frame runs from column 26 to 53 with
  // 29 - 3 = 26 rule glyphs between its corners.
  draw_box(25, 8, 29, 6, 15, 4);
  std::string rule;
  for (int i = 0; i < 26; ++i) rule += "═";
  // Reads 31 columns, one more than the window has, so the last blank lies outside the box.
  EXPECT_EQ(cells_text(25, 8, 31), " ╔" + rule + "╗  ");
  for (int row = 9; row <= 13; ++row) {
    EXPECT_EQ(cells_text(25, row, 31), " ║" + std::string(26, ' ') + "║  ") << row;
  }
  EXPECT_EQ(cells_text(25, 14, 31), " ╚" + rule + "╝  ");
  EXPECT_EQ(cells_text(25, 15, 1), " ") << "one row below the box stays untouched";
  EXPECT_EQ(video::attr_at(25, 8), 0x4F) << "the blank left of the frame is in the box colours";
  EXPECT_EQ(video::attr_at(54, 13), 0x4F) << "so is the blank right of it";
  // Column 55 is the first one outside the window and keeps the start-up colours.
  EXPECT_EQ(video::attr_at(55, 13), 0x07);
  EXPECT_EQ(console::window_left(), 25);
  EXPECT_EQ(console::window_top(), 8);
  EXPECT_EQ(console::window_right(), 54);
  EXPECT_EQ(console::window_bottom(), 14);
  EXPECT_EQ(video::char_at(1, 1), ' ') << "the box never scrolled its window";
}

TEST_F(screen_toolkit_test, a_box_past_the_right_edge_keeps_the_previous_window) {
  console::window(1, 1, 80, 25);
  // 60 + 30 = 90 is past column 80, so the console refuses the window and the earlier one stays.
  draw_box(60, 5, 30, 6, 15, 4);
  EXPECT_EQ(console::window_left(), 1);
  EXPECT_EQ(console::window_right(), 80);
}

// One run of the menu: the keys pressed, the result and key code expected, and the line that must
// still be highlighted at the end.
struct choice_case {
  const char* what;
  int start;
  std::vector<std::pair<bool, char>> keys;  // extended?, key
  int result;
  std::uint8_t key;
  int highlighted;
};

class choose_line_test : public screen_toolkit_test, public ::testing::WithParamInterface<choice_case> {};

TEST_P(choose_line_test, keys_move_wrap_and_answer) {
  const choice_case& c = GetParam();
  key_script keys;
  // An extended key is queued as a 0 and its scan code, which choose_line reads with two calls.
  for (const auto& [extended, k] : c.keys) extended ? keys.extended(k) : keys.key(k);
  start(std::move(keys));
  for (int n = 1; n <= 4; ++n) menu_line(n) = "line " + std::to_string(n);
  // Window position (3, 2) in a box at (10, 5) is screen column 12, row 6, so line n is read back
  // from row 5 + n.
  draw_box(10, 5, 20, 6, 11, 1);
  // A value no key gives, so the cases that expect 0 show that choose_line clears it.
  std::uint8_t key = 99;
  EXPECT_EQ(choose_line(key, 4, c.start, 3, 2, 1, 15, 15, 1, 0, true), c.result);
  EXPECT_EQ(key, c.key);
  for (int n = 1; n <= 4; ++n) {
    // White on black (0x0F) marks the highlighted line and white on blue (0x1F) the plain ones, so
    // a move that failed to repaint the old line would show here.
    EXPECT_EQ(video::attr_at(12, 5 + n), n == c.highlighted ? 0x0F : 0x1F) << "line " << n;
    EXPECT_EQ(cells_text(12, 5 + n, 6), "line " + std::to_string(n));
  }
  EXPECT_EQ(keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    cases, choose_line_test,
    ::testing::Values(
        choice_case{"enter_on_start", 2, {{false, 13}}, 2, 0, 2},
        choice_case{"escape_cancels", 2, {{true, scan::down}, {false, 27}}, 0, 0, 3},
        choice_case{"start_above_count_then_down_wraps", 9, {{true, scan::down}, {false, 13}}, 1, 0, 1},
        choice_case{"up_from_first_wraps", 1, {{true, scan::up}, {false, 13}}, 4, 0, 4},
        choice_case{"space_is_next", 1, {{false, ' '}, {false, ' '}, {false, 13}}, 3, 0, 3},
        choice_case{"end_then_home", 2, {{true, scan::end}, {true, scan::home}, {false, 13}}, 1, 0, 1},
        choice_case{"page_down_is_last", 1, {{true, scan::page_down}, {false, 13}}, 4, 0, 4},
        choice_case{"other_keys_ignored", 3, {{false, 'x'}, {true, 0x52}, {false, 13}}, 3, 0, 3},
        choice_case{"left", 3, {{true, scan::left}}, 103, 21, 3},
        choice_case{"right", 1, {{true, scan::down}, {true, scan::right}}, 102, 23, 2},
        choice_case{"f1", 4, {{true, scan::f1}}, 104, 1, 4},
        choice_case{"f10", 1, {{true, scan::f10}}, 101, 10, 1},
        choice_case{"code_after_f10", 1, {{true, 0x46}}, 101, 12, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(screen_toolkit_test, a_menu_shown_without_keys_returns_at_once) {
  menu_line(1) = "one";
  menu_line(2) = "two";
  std::uint8_t key = 5;
  EXPECT_EQ(choose_line(key, 2, 7, 1, 3, 0, 7, 15, 0, 4, false), 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(video::attr_at(1, 3), 0x07);
  EXPECT_EQ(video::attr_at(1, 4), 0x4F) << "a step of 0 counts as 1; line 2 is highlighted";
}

TEST_F(screen_toolkit_test, file_bytes_in_a_menu_line_show_as_glyphs_and_move_nothing) {
  // The string holds a carriage return, a line feed, a backspace and a bell between letters, 9
  // bytes in all.
  menu_line(1) = std::string("a\rb\nc\bd\ae", 9);
  std::uint8_t key = 0;
  choose_line(key, 1, 1, 5, 2, 1, 7, 7, 0, 0, false);
  EXPECT_EQ(cells_text(5, 2, 9), "a♪b◙c◘d•e");
  // A line feed that was acted on would have put the rest of the text on this row.
  EXPECT_EQ(cells_text(5, 3, 9), "         ");
  EXPECT_EQ(machine_->beeps(), 0);
}

// The keys pressed and the answer they must lead to; the question starts on yes.
struct question_case {
  const char* what;
  std::vector<std::pair<bool, char>> keys;
  bool answer;
};

class ask_yes_no_test : public screen_toolkit_test,
                        public ::testing::WithParamInterface<question_case> {};

TEST_P(ask_yes_no_test, answers) {
  key_script keys;
  for (const auto& [extended, k] : GetParam().keys) extended ? keys.extended(k) : keys.key(k);
  start(std::move(keys));
  // Returning with no keys left shows that the answer came from the last key of the script and not
  // from an earlier one.
  EXPECT_EQ(ask_yes_no(11, 8, 0, 12), GetParam().answer);
  EXPECT_EQ(keys_left(), 0u);
}

// "M" shares its code with Right and "K" with Left, so the letters swap the answer as well. Left
// followed by "K" swaps twice and ends on yes again. A "y" is not a shortcut and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    cases, ask_yes_no_test,
    ::testing::Values(question_case{"enter_is_yes", {{false, 13}}, true},
                      question_case{"escape_is_no", {{false, 27}}, false},
                      question_case{"right_then_enter_is_no", {{true, scan::right}, {false, 13}}, false},
                      question_case{"letter_m_is_no", {{false, 'M'}, {false, 13}}, false},
                      question_case{"left_twice_is_yes", {{true, scan::left}, {false, 'K'}, {false, 13}}, true},
                      question_case{"other_keys_ignored", {{false, 'y'}, {true, scan::f1}, {false, 13}}, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(screen_toolkit_test, the_buttons_swap_colours_with_the_answer) {
  start(key_script{}.extended(scan::right));
  // The script ends after Right, so the next wait throws and leaves the buttons on screen as they
  // were redrawn for no.
  EXPECT_THROW(ask_yes_no(11, 8, 0, 12), platform::script_exhausted);
  EXPECT_EQ(cells_text(11, 8, 11), " ДA    HET ");
  // A background has three bits, so colour 12 shows as 4 there, while as a text colour it stays 12
  // (0x0C).
  EXPECT_EQ(video::attr_at(11, 8), 0x40) << "no: the yes button is black on red";
  EXPECT_EQ(video::attr_at(17, 8), 0x0C) << "and the no button red on black";
}

TEST_F(screen_toolkit_test, lower_char_lowers_latin_and_cyrillic_capitals_only) {
  // Takes in the ends of the Latin range and letters from both Cyrillic blocks. Digits, small
  // letters and both forms of Ё must come back unchanged.
  const std::string_view from = "AZaz09АПРЯапрэяЁё"_cp866;
  const std::string_view to = "azaz09апряапрэяЁё"_cp866;
  for (std::size_t i = 0; i < from.size(); ++i) {
    char c = from[i];
    lower_char(c);
    EXPECT_EQ(c, to[i]) << i;
  }
}

TEST_F(screen_toolkit_test, the_key_bar_numbers_and_labels_sit_on_the_last_row) {
  key_label(1) = "Помощь"_cp866;
  // Byte 0x19 is the down arrow glyph in CP866.
  key_label(5) = "  \x19   ";
  key_label(10) = "Bыход"_cp866;
  draw_key_bar();
  // Labels 2 to 4 and 6 to 9 were not set and show as blanks. Number 10 starts at column 73, and
  // its five-letter label ends at 79.
  EXPECT_EQ(cells_text(1, 25, 80),
            "1Помощь 2       3       4       5  ↓    6       7       8       9       10Bыход ");
  EXPECT_EQ(video::attr_at(1, 25), 0x0F);
  EXPECT_EQ(video::attr_at(2, 25), 0x1E);
  // Columns 73 and 74 hold the two digits of "10", white on black; the label beside them is yellow
  // on blue.
  EXPECT_EQ(video::attr_at(73, 25), 0x0F);
  EXPECT_EQ(video::attr_at(74, 25), 0x0F);
  EXPECT_EQ(video::attr_at(79, 25), 0x1E);
  EXPECT_EQ(video::attr_at(80, 25), 0x07) << "column 80 is never written, so nothing scrolls";
}

}  // namespace
}  // namespace file_manager
