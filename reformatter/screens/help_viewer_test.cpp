/*
 * Runs show_help on a headless screen with scripted keys and checks what it draws and how many
 * keys it takes. A test writes its help file into the scratch directory, fills the screen with '.'
 * in attribute 0x17 and opens the viewer. Runs that finish are judged by the keys left over. To
 * look at the help text itself, the script is left one key short: the viewer throws at its next
 * wait, before it puts the menu back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/screens/popups.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;
using platform::key_script;

// Each test works in a fresh current directory that holds its help file.
class help_viewer : public ::testing::Test {
 protected:
  // saved_ is initialised before the body changes the current directory, so it holds the one to
  // return to.
  help_viewer() : saved_(fs::current_path()) { fs::current_path(dir_.host("")); }
  // The body runs before dir_ is destroyed, so the process has left the scratch directory by then.
  ~help_viewer() override { fs::current_path(saved_); }

  void write_help(std::string_view bytes) const { dir_.write("QAX-TEXT.HLP", bytes); }

  static std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  }

  // Starts the viewer over a screen of '.' and gives the keys it took.
  static long keys_taken(key_script keys, std::size_t given) {
    auto& machine = platform::use_headless(std::move(keys));
    video::memory().fill_cells(0, video::columns * video::rows, '.', 0x17);
    show_help("QAX-TEXT.HLP");
    // `given` counts single reads, so an extended key in the script adds two to it: the zero and
    // the scan code.
    return static_cast<long>(given - machine.keys_left());
  }

  // Starts the viewer with `keys` and stops it at the wait after them.
  static platform::headless_backend& stopped_after(key_script keys) {
    auto& machine = platform::use_headless(std::move(keys));
    video::memory().fill_cells(0, video::columns * video::rows, '.', 0x17);
    // The exception skips the copy back from the spare page, which would otherwise wipe out the
    // text under test.
    EXPECT_THROW(show_help("QAX-TEXT.HLP"), platform::script_exhausted);
    return machine;
  }

  // The text columns 3 to 79 of a row, without what follows it: the
  // screen under it or the blanks of a row scrolled into view.
  static std::string shown(int row) {
    std::string text = platform::cells_text(3, row, 77);
    // Trailing dots and blanks of the help text itself are lost too. On a row of nothing else the
    // search gives npos, and npos + 1 is 0, so the result is empty.
    text.erase(text.find_last_not_of(". ") + 1);
    return text;
  }

  scratch_directory dir_;
  fs::path saved_;
};

// The counter starts at 1 and pauses at multiples of 21, so 19 lines meet just the final wait,
// while 41 lines pause at 21 and 42 and then wait once more. Escape at a pause also drops the
// final wait.
TEST_F(help_viewer, pauses_after_line_20_then_every_21_lines_and_once_at_the_end) {
  struct pause_case {
    int lines;
    key_script keys;
    std::size_t given;
    long taken;
  };
  const key_script plenty = key_script().text("abcdef");
  const std::vector<pause_case> cases = {
      {1, plenty, 6, 1},
      {19, plenty, 6, 1},
      {20, plenty, 6, 2},
      {41, plenty, 6, 3},
      {42, plenty, 6, 3},
      {62, plenty, 6, 4},
      {41, key_script().escape().text("abcde"), 6, 1},
      {41, key_script().key('a').escape().text("bcde"), 6, 2},
      // An extended key at a pause is one key, its scan code taken with it.
      {41, key_script().extended(keyboard::scan::f1).text("abcd"), 6, 4},
  };
  for (const auto& c : cases) {
    write_help(numbered_lines(c.lines));
    EXPECT_EQ(keys_taken(c.keys, c.given), c.taken) << c.lines << " lines";
  }
}

TEST_F(help_viewer, shows_each_screenful_over_the_menu_in_black_on_light_grey) {
  write_help(numbered_lines(41));
  stopped_after({});
  for (int row = 5; row <= 24; ++row) {
    EXPECT_EQ(shown(row), "line " + std::to_string(row - 4)) << row;
    EXPECT_EQ(platform::row_text(row).substr(0, 2), "..") << "column 2 is saved, not written";
    EXPECT_EQ(platform::row_attributes(row)[2], 0x70) << row;
  }
  EXPECT_EQ(platform::row_text(5), "..line 1" + std::string(72, '.')) << "written over the menu";
  EXPECT_EQ(platform::row_text(25), std::string(80, '.')) << "not yet scrolled into view";

  stopped_after(key_script().key(' '));
  for (int row = 5; row <= 24; ++row) EXPECT_EQ(shown(row), "line " + std::to_string(row + 17)) << row;
  EXPECT_EQ(platform::row_text(25), ".." + std::string(77, ' ') + ".");
  EXPECT_EQ(platform::row_attributes(25)[2], 0x70);
  EXPECT_EQ(platform::row_text(4), std::string(80, '.'));
}

TEST_F(help_viewer, a_tilde_switches_red_across_line_ends_and_each_opening_starts_black) {
  write_help("plain ~red\r\nstill red~ black\r\n");
  // A complete first run leaves the menu's attribute 0x31 set, so the second must choose its own
  // colour again.
  keys_taken(key_script().key(' '), 1);
  stopped_after({});
  EXPECT_EQ(shown(5), "plain red");
  EXPECT_EQ(shown(6), "still red black");
  const auto first = platform::row_attributes(5);
  const auto second = platform::row_attributes(6);
  for (int column = 3; column <= 8; ++column) EXPECT_EQ(first[column - 1], 0x70) << column;
  for (int column = 9; column <= 11; ++column) EXPECT_EQ(first[column - 1], 0x74) << column;
  for (int column = 3; column <= 11; ++column) EXPECT_EQ(second[column - 1], 0x74) << column;
  for (int column = 12; column <= 17; ++column) EXPECT_EQ(second[column - 1], 0x70) << column;
}

TEST_F(help_viewer, every_byte_of_a_line_is_its_glyph_and_the_text_ends_at_ctrl_z) {
  // A lone LF, BEL, BS and ESC stay in their line; past 255 characters the
  // rest of a line is skipped.
  write_help("a\nb\a\bc\x1b[2J\r\n" + std::string(255, 'x') + "skipped\r\nnext\r\nend\x1ahidden\r\n");
  auto& machine = stopped_after({});
  EXPECT_EQ(shown(5), "a◙b•◘c←[2J");
  EXPECT_EQ(shown(6), std::string(77, 'x'));
  // 255 characters wrap at 77 columns into three full rows and 24 cells of a fourth, rows 6 to 9.
  EXPECT_EQ(shown(8), std::string(77, 'x'));
  EXPECT_EQ(shown(9), std::string(24, 'x'));
  EXPECT_EQ(shown(10), "next");
  EXPECT_EQ(shown(11), "end");
  EXPECT_EQ(platform::row_text(12), std::string(80, '.'));
  EXPECT_EQ(machine.beeps(), 0);
}

TEST_F(help_viewer, a_control_byte_in_the_last_cell_scrolls_with_the_text) {
  write_help(numbered_lines(20) + std::string(76, 'y') + "\a" + "\r\n");
  stopped_after(key_script().key(' '));
  // The line starts on row 25 and its 77th cell is the window's last. Stepping over that cell
  // scrolls the text to row 24, where the glyph must follow it, and the line end scrolls both to
  // row 23.
  EXPECT_EQ(shown(23), std::string(76, 'y') + "•");
}

TEST_F(help_viewer, a_help_file_found_nowhere_shows_nothing_and_waits_for_nothing) {
  auto& machine = platform::use_headless(key_script().key(' '));
  video::memory().fill_cells(0, video::columns * video::rows, '.', 0x17);
  show_help("NOHELP.HLP");
  EXPECT_EQ(machine.keys_left(), 1u);
  for (int row = 1; row <= video::rows; ++row) {
    EXPECT_EQ(platform::row_text(row), std::string(80, '.'));
    EXPECT_EQ(platform::row_attributes(row), std::vector<std::uint8_t>(80, 0x17));
  }
  EXPECT_EQ(console::text_attr(), 0x31);
}

}  // namespace
}  // namespace reformatter
