/*
 * Draws pieces of the menu screen on the headless machine, then reads back the text, the colour
 * attributes and the cursor shape. Each test starts from a fresh recoder and sets the state it
 * needs directly. Columns and rows count from 1.
 */
#include "recoder/screens/menu_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen/headless.h"
#include "platform/screen/video.h"
#include "recoder/core/state.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/screens/fresh_start.h"

namespace recoder {
namespace {

using platform::cells_text;
using platform::row_text;

class menu_screen_test : public ::testing::Test {
 protected:
  // The headless machine is chosen first because the resets use the screen: the toolkit's start-up
  // reads the cursor shape.
  void SetUp() override {
    platform::use_headless();
    file_manager::reset_screen();
    reset_recoder();
  }
};

TEST_F(menu_screen_test, the_title_row_holds_the_mark_the_title_and_the_year) {
  draw_title();
  // The title's 27 columns start after the 30 of the padded mark and end at 57; the seven blanks
  // checked next reach column 64.
  EXPECT_EQ(cells_text(31, 1, 27), "П Е Р Е К О Д И Р О В Щ И К");
  EXPECT_EQ(cells_text(58, 1, 7), "       ");
  EXPECT_EQ(cells_text(76, 1, 5), "2026 ");
  EXPECT_EQ(video::attr_at(1, 1), 0x0F);
  EXPECT_EQ(row_text(2), [] { std::string s; for (int i = 0; i < 80; ++i) s += "═"; return s; }());
  EXPECT_EQ(video::attr_at(1, 2), 0x1F);
  EXPECT_EQ(video::cursor_shape(), file_manager::hidden_cursor_shape);
}

TEST_F(menu_screen_test, the_run_item_is_captioned_by_the_work_mode_and_keeps_its_hint) {
  std::string hints[2];
  for (const bool recode : {false, true}) {
    state().work_mode = recode ? work_kind::recode_mode : work_kind::edit_mode;
    state().menu_item = run_item;
    draw_menu_bar();
    EXPECT_EQ(cells_text(30, 3, 17), recode ? "  Пеpекодиpовка  " : "   П p а в к а   ");
    EXPECT_EQ(cells_text(30, 4, 17), "      файла      ");
    EXPECT_EQ(video::attr_at(30, 3), 0x0F) << "highlighted: white on black";
    EXPECT_EQ(video::attr_at(1, 3), 0x3F) << "the others white on cyan";
    // The bool serves as index: 0 holds the hint of the edit mode, 1 that of the recode mode.
    hints[recode] = row_text(24);
    EXPECT_EQ(video::attr_at(1, 24), 0x70);
  }
  EXPECT_EQ(hints[0], hints[1]);
  // 50 characters: 15 blanks before it.
  EXPECT_EQ(hints[0], std::string(15, ' ') + " Пеpекодиpовка файла (и запись под дpугим именем) " +
                          std::string(15, ' '));
  EXPECT_EQ(state().prev_menu_item, run_item);
}

TEST_F(menu_screen_test, the_key_bar_offers_the_preview_keys_only_with_a_file) {
  draw_menu_and_keys();
  EXPECT_EQ(row_text(25), "1Помощь 2Цв.Инф 3       4       5       6       7       8       9ЗгpТбл 10Bыход ");
  state().slots[text_slot].loaded = true;
  draw_menu_and_keys();
  EXPECT_EQ(row_text(25), "1Помощь 2Цв.Инф 3       4 Home  5  ↓    6 PgDn  7       8       9ЗгpТбл 10Bыход ");
  // The flag was raised with no file behind it, so it is lowered before another test's reset meets
  // the slot.
  state().slots[text_slot].loaded = false;
}

}  // namespace
}  // namespace recoder
