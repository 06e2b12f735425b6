// F9 on the headless machine: the table picked in the file manager, and
// the box each kind of table file leads to.
#include "recoder/screens/edit_user_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/screen/keyboard.h"
#include "recoder/screens/edit_screens_test_support.h"

using namespace recoder;
namespace scan = keyboard::scan;

namespace {

// Each test starts with a table already loaded, so an empty one at the end proves that the call
// cleared it.
class user_table_screen : public edit_screens {
 protected:
  void SetUp() override {
    edit_screens::SetUp();
    state().user_table_loaded = true;
    state().user_table[0x41] = 0x42;
  }

  // In a directory that holds only the table: Down reaches it, Enter picks it.
  bool pick_table(const std::string& content, platform::key_script after = {}) {
    put("TABLE.TBL", content);
    platform::key_script keys;
    keys.extended(scan::down).enter();
    // The further keys follow Enter, so they answer the boxes that come after the choice. Without
    // them the script runs dry in the first box, and the result is true.
    for (const char c : after.take()) keys.key(c);
    return stops_in_a_box(std::move(keys), [] { load_user_table(); });
  }

  // Checks both halves of the state, since a cleared flag alone could hide entries left in the
  // table.
  void expect_no_table() {
    EXPECT_FALSE(state().user_table_loaded);
    EXPECT_EQ(state().user_table, identity_table());
  }
};

}  // namespace

TEST_F(user_table_screen, leaving_the_file_manager_clears_the_table_and_shows_nothing) {
  // Escape leaves no file picked, and the call returns without a box that would want another key.
  EXPECT_FALSE(stops_in_a_box(platform::key_script{}.escape(), [] { load_user_table(); }));
  EXPECT_EQ(file_manager::shared().prompt_line, " Шеф, мы ищем файл с таблицей пеpекодиpовки "_cp866);
  expect_no_table();
}

TEST_F(user_table_screen, a_good_table_gives_the_done_box) {
  ASSERT_TRUE(pick_table("'a'-'b' $41-66\r\n"));
  EXPECT_EQ(platform::cells_text(34, 11, 13), "C Д E Л A H O");
  EXPECT_TRUE(state().user_table_loaded);
  EXPECT_EQ(state().user_table['a'], 'b');
  // The pair $41-66 sends 0x41 to 0x42 but not the other way round, so 0x42 still stands for
  // itself.
  EXPECT_EQ(state().user_table[0x42], 0x42);
}

TEST_F(user_table_screen, a_syntax_error_gives_the_table_error_box_with_its_line) {
  ASSERT_TRUE(pick_table("65-66\r\n67-\r\n"));
  EXPECT_EQ(platform::cells_text(31, 10, 9), "В ФАЙЛЕ  ");
  std::string name = platform::cells_text(40, 10, 9);
  // Folded to upper case, so the check does not depend on the case in which the box shows the
  // name.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  EXPECT_EQ(name, "TABLE.TBL");
  EXPECT_EQ(platform::cells_text(28, 12, 20), "   ОШИБКА В СТРОКЕ 2");
  expect_no_table();
}

TEST_F(user_table_screen, an_empty_file_gives_the_not_found_box_then_the_nothing_to_do_box) {
  // With no spare key the call stops in the first of the two boxes.
  ASSERT_TRUE(pick_table(""));
  EXPECT_EQ(platform::cells_text(30, 12, 20), "HE HAЙДEH (ИЛИ ПУCT)");
  // One blank leaves the first box, so the same file now stops in the second.
  ASSERT_TRUE(pick_table("", platform::key_script{}.key(' ')));
  EXPECT_EQ(platform::cells_text(30, 11, 20), " Не вижу pаботы, шеф");
  expect_no_table();
}
