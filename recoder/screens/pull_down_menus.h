// The two pull-down menus of the menu bar: the editorial corrections under
// item 2 and the code modes under item 4. Each gives the bar item to go to;
// its own item means "open me again".
#pragma once

#include <functional>

namespace recoder {

// What a menu does on F9; the user-table loader lives above the screens.
struct pull_down_hooks {
  std::function<void()> load_user_table;
};

int run_edit_menu(const pull_down_hooks& hooks);  // 1, 2, 3 or 5
int run_code_menu(const pull_down_hooks& hooks);  // 1, 3, 4 or 5

}  // namespace recoder
