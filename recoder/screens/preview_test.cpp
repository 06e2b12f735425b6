/*
 * Loads real files into the text slot, builds the preview and checks it on two levels. The first
 * tests read the preview state directly: line cutting, start positions, moving and colours. The
 * later ones set a code mode, draw the status area and read the screen cells, where the file's
 * name is in row 5, the mode in row 6 and the preview from row 8 on.
 */
#include "recoder/screens/preview.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen/headless.h"
#include "platform/screen/video.h"
#include "recoder/core/recoder_test_support.h"
#include "recoder/core/tables.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/screens/fresh_start.h"
#include "recoder/screens/menu_screen.h"

namespace recoder {
namespace {

// A screen of its own, a fresh preview and the text loaded from a real file.
class preview_test : public recoder_dir {
 protected:
  void SetUp() override {
    recoder_dir::SetUp();
    platform::use_headless();
    file_manager::reset_screen();
    reset_recoder();
    ASSERT_TRUE(reserve_slot_buffers());
  }
  // The name parts are set by hand because the status area shows them; the preview itself needs
  // only the loaded slot.
  void show(const std::string& content) {
    load("TEXT.TXT", content);
    state().name_part = "TEXT";
    state().ext_part = ".TXT";
    build_preview(0);
  }
  static std::string line(int i) { return preview().lines[static_cast<std::size_t>(i)]; }
};

TEST_F(preview_test, empty_lines_are_not_shown_and_a_run_of_line_ends_counts_as_one) {
  show("a\r\n\r\n\r\nb\n\nc\r\n");
  EXPECT_EQ(line(0), "a");
  EXPECT_EQ(line(1), "b");
  EXPECT_EQ(line(2), "c");
  EXPECT_EQ(line(3), "");
  // "a" and three CR LF pairs fill bytes 0 to 6, so "b" is at 7; two line feeds follow it and "c"
  // is at 10.
  EXPECT_EQ(preview().starts[1], 7);
  EXPECT_EQ(preview().starts[2], 10);
  EXPECT_FALSE(preview().empty[2]);
  EXPECT_TRUE(preview().empty[3]);
}

// 200 characters split into 79, 79 and 42. The line end takes bytes 200 and 201, so "end" starts
// at 202.
TEST_F(preview_test, a_long_line_goes_on_over_the_next_preview_lines) {
  std::string long_line;
  for (int i = 0; i < 200; ++i) long_line += static_cast<char>('a' + i % 26);
  show(long_line + "\r\nend");
  EXPECT_EQ(line(0), long_line.substr(0, 79));
  EXPECT_EQ(line(1), long_line.substr(79, 79));
  EXPECT_EQ(line(2), long_line.substr(158));
  EXPECT_EQ(line(3), "end");
  EXPECT_EQ(preview().starts[1], 79);
  EXPECT_EQ(preview().starts[3], 202);
}

TEST_F(preview_test, bell_and_tab_become_blanks) {
  show("a\tb\ac");
  EXPECT_EQ(line(0), "a b c");
}

TEST_F(preview_test, a_text_bigger_than_the_buffer_is_read_from_the_middle) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + "\r\n";
  show(text);
  for (int page = 0; page < 200; ++page) preview_page_down();
  EXPECT_EQ(line(0), "line 2800") << "200 pages of 14 lines, past the first block";
  EXPECT_EQ(line(65), "line 2865");
  for (int page = 0; page < 100; ++page) preview_page_down();
  EXPECT_EQ(line(0), "line 2996") << "the last page keeps its last line 14 lines on";
  preview_home();
  EXPECT_EQ(line(0), "line 0");
}

TEST_F(preview_test, moving_down_stops_where_the_text_ends) {
  show("only line");
  preview_line_down();
  EXPECT_EQ(line(0), "only line") << "F5 with a single line does nothing";

  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "l" + std::to_string(i) + "\n";
  show(twenty);
  preview_line_down();
  EXPECT_EQ(line(0), "l1");
  preview_page_down();
  // One line down and then a page of 14 lead to l15. Another page would need l29, but the text
  // ends at l19.
  EXPECT_EQ(line(0), "l15");
  preview_page_down();
  EXPECT_EQ(line(0), "l15") << "line 14 of the preview is empty: F6 does nothing";
}

TEST_F(preview_test, seven_colour_changes_come_back_to_the_start) {
  const int cycle[] = {0, 11, 1, 15, 14, 9, 7};
  EXPECT_EQ(preview().color, 7);
  for (const int expected : cycle) {
    next_preview_color();
    EXPECT_EQ(preview().color, expected);
  }
}

TEST_F(preview_test, the_status_area_shows_the_text_through_the_current_table) {
  // The escapes are there to show that this mode leaves "=C0" alone, unlike the hex mode in the
  // next test.
  show("\xEB\xCF\xD4 =C0 =4\r\nline 2");  // KOI8-R "Кот"
  state().code_mode = 5;
  state().table_state = 4;
  // The table has to be rebuilt after the mode and state are set and before drawing, since the
  // preview is shown through it.
  rebuild_table();
  draw_status_area();
  EXPECT_EQ(platform::cells_text(2, 5, 14), " Файл TEXT.TXT");
  EXPECT_EQ(platform::cells_text(2, 6, 28), "Пеpекодиpовка  Koi =-> Alt  ");
  EXPECT_EQ(platform::cells_text(2, 8, 12), "Кот =C0 =4  ");
  EXPECT_EQ(platform::cells_text(2, 9, 7), "line 2 ");
  EXPECT_EQ(video::attr_at(2, 8), 0x17);
  EXPECT_EQ(platform::cells_text(1, 7, 2), "──");
}

// "=C0" becomes byte 192, shown as └. "=4 " and "=G1" lack a second or first hex digit, the first
// "=" of "==41" is followed by another "=", and the last one has nothing after it, so these stay
// as they are.
TEST_F(preview_test, the_hex_mode_shows_escapes_decoded_and_stray_equals_signs_as_they_are) {
  show("x=C0y=4 ==41=G1=");
  state().code_mode = 11;
  draw_status_area();
  EXPECT_EQ(platform::cells_text(2, 8, 14), "x└y=4 =A=G1=  ");
}

// build_preview blanks bell and tab only among the file's bytes. Here plain letters turn into
// control codes through the table, so the drawing has to blank 7, 9, 10 and 13 itself.
TEST_F(preview_test, table_results_that_would_move_the_cursor_show_as_blanks) {
  show("ABCDE");
  state().user_table['A'] = 7;
  state().user_table['B'] = 9;
  state().user_table['C'] = 10;
  state().user_table['D'] = 13;
  state().user_table['E'] = 8;
  state().user_table_loaded = true;
  state().code_mode = 12;
  state().table_state = 8;
  rebuild_table();
  draw_status_area();
  EXPECT_EQ(platform::cells_text(2, 8, 6), "    ◘ ") << "a backspace is a glyph like any other";
}

// No text is loaded and the user table is missing too, so both messages appear and row 8 stays
// blank.
TEST_F(preview_test, without_a_file_the_status_area_says_so_and_shows_no_preview) {
  state().code_mode = 12;
  draw_status_area();
  EXPECT_EQ(platform::cells_text(2, 5, 14), " Файл не задан");
  EXPECT_EQ(platform::cells_text(2, 6, 53), "Пеpекодиpовка  (F9) UserCode   (таблица не загpужена)");
  EXPECT_EQ(platform::cells_text(1, 8, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace recoder
