#include "recoder/screens/pull_down_menus.h"

#include <cstdint>
#include <string_view>

#include "platform/screen/console.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/corrections.h"
#include "recoder/core/state.h"
#include "recoder/core/tables.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/toolkit_state.h"
#include "recoder/screens/help_pages.h"
#include "recoder/screens/menu_screen.h"
#include "recoder/screens/menu_texts.h"
#include "recoder/screens/preview.h"

namespace recoder {
namespace {

using console::white, console::light_cyan, console::blue, console::black;

// What sets one menu apart from the other.
struct menu_kind {
  work_kind mode;
  int own_item;               // the result that opens the menu again
  int left_item, right_item;  // where Left and Right lead
  int box_column;             // under the menu bar's caption
  int line_width;             // every line of the menu is this wide
  int count;                  // lines
};

constexpr menu_kind edit_menu{.mode = work_kind::edit_mode,
                              .own_item = edit_item,
                              .left_item = file_item,
                              .right_item = run_item,
                              .box_column = 13,
                              .line_width = static_cast<int>(correction_entry_width),
                              .count = last_edit_op};
constexpr menu_kind code_menu{.mode = work_kind::recode_mode,
                              .own_item = code_item,
                              .left_item = run_item,
                              .right_item = exit_item,
                              .box_column = 46,
                              .line_width = static_cast<int>(code_mode_name_width),
                              .count = last_code_mode};
static_assert(edit_menu.count <= file_manager::menu_line_count && code_menu.count <= file_manager::menu_line_count);

// The box hangs from the row under the menu bar; its lines start behind
// the frame and a blank, one under the other below the top of the frame.
constexpr int box_row = 5;
constexpr int line_column = 3, first_line_row = 2, line_step = 1;
constexpr int line_colour = white, chosen_line_colour = white, line_background = blue, chosen_line_background = black;
constexpr bool interactive = true;

// Runs the menu on `choice` (edit_op or code_mode); on Enter `chosen` is
// called with the entry. Gives the bar item to go to.
int run_menu(const menu_kind& kind, int& choice, std::string_view hint,
             const std::function<void(int)>& chosen, const pull_down_hooks& hooks) {
  program_state& s = state();
  s.work_mode = kind.mode;
  s.saved_hint = s.hint_line;
  file_manager::whole_screen_window();
  draw_menu_bar();
  s.hint_line = hint;
  draw_hint_row();
  file_manager::draw_box(kind.box_column, box_row, line_column + kind.line_width, first_line_row - 1 + kind.count,
                         light_cyan, blue);

  int start = choice;
  int result = 0;
  for (bool again = true; again;) {
    again = false;
    std::uint8_t key = 0;
    const int picked =
        file_manager::choose_line(key, kind.count, start, line_column, first_line_row, line_step, line_colour,
                                  chosen_line_colour, line_background, chosen_line_background, interactive);
    if (picked == 0) {
      choice = start;
      result = file_item;
      break;
    }
    if (picked < file_manager::chose_with_key) {
      choice = picked;
      chosen(picked);
      result = kind.own_item;
      break;
    }
    choice = picked - file_manager::chose_with_key;
    result = kind.own_item;
    switch (key) {
      case 1:
        show_help();
        draw_menu_and_keys();
        break;
      case 2: next_preview_color(); break;
      case 4: preview_home(); break;
      case 5: preview_line_down(); break;
      case 6: preview_page_down(); break;
      case 9:
        if (hooks.load_user_table) hooks.load_user_table();
        draw_title();
        draw_menu_and_keys();
        break;
      case 10: result = exit_item; break;
      case file_manager::left_key: result = kind.left_item; break;
      case file_manager::right_key: result = kind.right_item; break;
      default:
        // F3, F7, F8 and the codes after F10 start the menu again where it stands.
        start = choice;
        again = true;
        break;
    }
  }
  s.hint_line = s.saved_hint;
  file_manager::whole_screen_window();
  draw_hint_row();
  return result;
}

}  // namespace

int run_edit_menu(const pull_down_hooks& hooks) {
  program_state& s = state();
  for (int op = first_edit_op; op <= last_edit_op; ++op) file_manager::menu_line(op) = correction_of(op).entry;
  const std::string_view hint = correction_of(s.edit_op).hint;
  return run_menu(edit_menu, s.edit_op, hint, [](int) {
    state().table_state = 0;
    rebuild_table();
  }, hooks);
}

int run_code_menu(const pull_down_hooks& hooks) {
  program_state& s = state();
  for (int m = first_code_mode; m <= last_code_mode; ++m) file_manager::menu_line(m) = mode_info(m).name;
  const int result = run_menu(code_menu, s.code_mode, code_menu_hint, [](int) {}, hooks);
  // Done on every way out, Escape included, and after run_menu, so a table loaded by F9 is in
  // place before the rebuild.
  s.table_state = state_for_mode(s.code_mode);
  rebuild_table();
  return result;
}

}  // namespace recoder
