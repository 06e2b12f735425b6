/*
 * Runs show_missing_block on a headless screen and looks at it on both sides of its key wait. With
 * no keys scripted the wait throws, which leaves the box on the page to be compared cell by cell.
 * With keys scripted the call returns, and the page, text attribute and console window are
 * checked. Both tests first fill the page with dots, so a cell wrongly changed or left behind
 * shows up.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "reformatter/screens/closing_screens.h"

namespace reformatter {
namespace {

// Each string is 30 cells wide with its outer blanks, which are painted as part of the box: 24
// dots, 30 cells and 26 dots make a row of 80.
constexpr std::array<const char*, 9> box = {
    " ╔══════════════════════════╗ ", " ║  К   С О Ж А Л Е Н И Ю   ║ ", " ║                          ║ ",
    " ║  Д А Н Н Ы Й   Б Л О К   ║ ", " ║                          ║ ", " ║          П О К А         ║ ",
    " ║                          ║ ", " ║ Н Е  С У Щ Е С Т В У Е Т ║ ", " ╚══════════════════════════╝ ",
};

void fill_visible_page() {
  video::memory().fill_cells(video::cell_offset(0, 1, 1), video::columns * video::rows, '.', 0x17);
}

TEST(missing_block, shows_its_box_in_yellow_on_red_while_it_waits) {
  platform::use_headless();
  fill_visible_page();
  EXPECT_THROW(show_missing_block(), platform::script_exhausted);
  for (int row = 1; row <= video::rows; ++row) {
    // Rows 7 to 15 map to box[0] to box[8]; columns 25 to 54 are the 30 cells after the 24 dots.
    const bool in_box = row >= 7 && row <= 15;
    EXPECT_EQ(platform::row_text(row),
              in_box ? std::string(24, '.') + box[row - 7] + std::string(26, '.') : std::string(80, '.'))
        << "row " << row;
    const auto attributes = platform::row_attributes(row);
    for (int column = 1; column <= video::columns; ++column)
      EXPECT_EQ(attributes[column - 1], in_box && column >= 25 && column <= 54 ? 0x4E : 0x17)
          << "column " << column << ", row " << row;
  }
}

TEST(missing_block, one_whole_key_restores_the_screen_and_leaves_the_menu_window) {
  // 'z' must stay unread in both scripts, which proves that one key, plain or extended, ends the
  // wait.
  for (const auto& keys :
       {platform::key_script{}.key(' ').key('z'), platform::key_script{}.extended(0x1B).key('z')}) {
    auto& machine = platform::use_headless(keys);
    fill_visible_page();
    show_missing_block();
    for (int row = 1; row <= video::rows; ++row) {
      EXPECT_EQ(platform::row_text(row), std::string(80, '.'));
      EXPECT_EQ(platform::row_attributes(row), std::vector<std::uint8_t>(80, 0x17));
    }
    EXPECT_EQ(machine.keys_left(), 1u) << "the scan code of an extended key is taken with it";
    EXPECT_EQ(console::text_attr(), 0x31);
    EXPECT_EQ(console::window_left(), 1);
    EXPECT_EQ(console::window_top(), 5);
    EXPECT_EQ(console::window_right(), 79);
    EXPECT_EQ(console::window_bottom(), 24);
  }
}

}  // namespace
}  // namespace reformatter
