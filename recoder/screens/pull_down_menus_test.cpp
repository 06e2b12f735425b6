/*
 * Plays scripted keys into one of the two pull-down menus and checks what it leaves behind. A case
 * sets the starting choice, runs the menu until it returns, then compares the bar item, the
 * choice, the work mode, the hint and the table state. The last key of a script is the one that
 * ends the menu, so the checks on the table and on F9 are worked out from it.
 */
#include "recoder/screens/pull_down_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/state.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/screens/fresh_start.h"
#include "recoder/screens/preview.h"

namespace recoder {
namespace {

namespace scan = keyboard::scan;

struct menu_case {
  const char* what;
  bool code_menu;
  int start;                                // edit_op or code_mode before
  std::vector<std::pair<bool, char>> keys;  // extended?, key
  int result;
  int choice;                               // edit_op or code_mode after
};

// The list of keys must not be empty: the test looks at its last entry, and a menu without keys
// could not end.
class pull_down_menu_test : public ::testing::TestWithParam<menu_case> {};

TEST_P(pull_down_menu_test, gives_the_bar_item_and_keeps_the_choice) {
  const menu_case& c = GetParam();
  platform::key_script keys;
  for (const auto& [extended, k] : c.keys) extended ? keys.extended(k) : keys.key(k);
  auto& machine = platform::use_headless(std::move(keys));
  file_manager::reset_screen();
  reset_recoder();
  program_state& s = state();
  (c.code_menu ? s.code_mode : s.edit_op) = c.start;
  // A marker value: the edit menu must leave it at 5 unless Enter picks a correction, while the
  // code menu replaces it however it is left.
  s.table_state = 5;
  s.hint_line = "before";
  int table_loads = 0;
  const pull_down_hooks hooks{.load_user_table = [&] { ++table_loads; }};

  EXPECT_EQ(c.code_menu ? run_code_menu(hooks) : run_edit_menu(hooks), c.result);
  EXPECT_EQ(c.code_menu ? s.code_mode : s.edit_op, c.choice);
  EXPECT_EQ(s.work_mode, c.code_menu ? work_kind::recode_mode : work_kind::edit_mode);
  EXPECT_EQ(s.hint_line, "before") << "the bar's hint comes back";
  // No key may be left over, which shows that the menu did not end before the last scripted key.
  EXPECT_EQ(machine.keys_left(), 0u);
  if (c.code_menu) {
    EXPECT_EQ(s.table_state, state_for_mode(s.code_mode)) << "leaving builds the mode's table";
  } else {
    const bool picked = c.keys.back() == std::pair<bool, char>{false, 13};
    EXPECT_EQ(s.table_state, picked ? 0 : 5) << "only a picked correction resets the table";
  }
  const bool f9 = c.keys.back() == std::pair<bool, char>{true, scan::f9};
  EXPECT_EQ(table_loads, f9 ? 1 : 0);
}

// Escape gives back the entry the menu was last started on, not the highlighted one: from 4, Down
// and Escape keep 4, but F3 on entry 5 starts the menu again there, so a further Down and Escape
// give 5. The other leaving keys keep the highlighted entry. Down on entry 10 of the edit menu
// wraps to 1, and End in the code menu goes to 12.
INSTANTIATE_TEST_SUITE_P(
    cases, pull_down_menu_test,
    ::testing::Values(
        menu_case{"edit_enter_picks", false, 1, {{true, scan::down}, {true, scan::down}, {false, 13}}, 2, 3},
        menu_case{"edit_escape_keeps_the_old_choice", false, 4, {{true, scan::down}, {false, 27}}, 1, 4},
        menu_case{"edit_f3_restarts_where_it_stands", false, 4,
                  {{true, scan::down}, {true, scan::f3}, {true, scan::down}, {false, 27}}, 1, 5},
        menu_case{"edit_left_goes_to_1", false, 2, {{true, scan::up}, {true, scan::left}}, 1, 1},
        menu_case{"edit_right_goes_to_3", false, 10, {{true, scan::down}, {true, scan::right}}, 3, 1},
        menu_case{"edit_f10_goes_to_5", false, 1, {{true, scan::f10}}, 5, 1},
        menu_case{"edit_f2_opens_again", false, 6, {{true, scan::f2}}, 2, 6},
        menu_case{"edit_f9_loads_a_table", false, 6, {{true, scan::f9}}, 2, 6},
        menu_case{"code_enter_picks_and_opens_again", true, 1, {{true, scan::end}, {false, 13}}, 4, 12},
        menu_case{"code_escape_keeps_the_old_mode", true, 5, {{true, scan::down}, {false, 27}}, 1, 5},
        menu_case{"code_left_goes_to_3", true, 5, {{true, scan::down}, {true, scan::left}}, 3, 6},
        menu_case{"code_right_goes_to_5", true, 2, {{true, scan::right}}, 5, 2},
        menu_case{"code_f10_goes_to_5", true, 3, {{true, scan::f10}}, 5, 3},
        menu_case{"code_f5_opens_again", true, 7, {{true, scan::up}, {true, scan::f5}}, 4, 6},
        menu_case{"code_f9_loads_a_table", true, 12, {{true, scan::f9}}, 4, 12}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace recoder
