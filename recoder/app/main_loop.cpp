/*
 * Keys are sorted into plain and extended ones, and the handler of each kind returns a turn that
 * tells the loop to redraw the bar, keep it or end. The handlers share program_state: they change
 * menu_item, and pull_down_step then brings it back into range and runs the menu of the new item
 * if it has one. A menu answers with the number of the item to highlight next.
 */
#include "recoder/app/internal/main_loop.h"

#include "platform/screen/keyboard.h"
#include "recoder/app/internal/joined_parts.h"
#include "recoder/app/internal/run_item.h"
#include "recoder/core/state.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"
#include "recoder/screens/help_pages.h"
#include "recoder/screens/menu_screen.h"
#include "recoder/screens/menu_texts.h"
#include "recoder/screens/preview.h"
#include "recoder/screens/pull_down_menus.h"
#include "recoder/screens/text_loading.h"

namespace recoder {
namespace {

namespace scan = keyboard::scan;

const pull_down_hooks hooks{.load_user_table = load_user_table_from_file};

void redraw_screen() {
  draw_title();
  draw_menu_and_keys();
  draw_status_area();
}

// Runs one pull-down menu while the highlight stays on its item.
void pull_down(int item, int (*run_menu)(const pull_down_hooks&)) {
  program_state& s = state();
  while (s.menu_item == item) {
    draw_menu_bar();
    const int next = run_menu(hooks);
    // A menu that answers with its own item is run again at once, with the status area refreshed
    // first.
    if (next == item) {
      draw_status_area();
      continue;
    }
    // Any other number ends the loop: the code menu on item 4 answering 3 leaves the highlight on
    // the run item.
    s.menu_item = next;
    draw_menu_bar();
    draw_status_area();
  }
}

void choose_file() {
  program_state& s = state();
  file_manager::shared().prompt_line = file_choice_prompt;
  // An empty pick clears the name as well, and then nothing is loaded.
  s.text_name = pick_text_file();
  if (!s.text_name.empty()) load_text_file(s.text_name);
  redraw_screen();
}

enum class turn { redraw_bar, keep_bar, leave };

turn on_plain_key(char key) {
  program_state& s = state();
  if (key == keyboard::escape) {
    s.menu_item = exit_item;
    draw_menu_bar();
    return turn::leave;
  }
  if (key != keyboard::enter) return turn::keep_bar;
  switch (s.menu_item) {
    case file_item: choose_file(); return turn::redraw_bar;
    case run_item:
      run_menu_item();
      draw_status_area();
      return turn::keep_bar;
    case exit_item: return turn::leave;
    default: return turn::keep_bar;
  }
}

// Moves the preview or its colour, shows it, then opens a menu if one is due.
turn after_preview_change(void (*change)()) {
  change();
  draw_status_area();
  pull_down_step();
  return turn::redraw_bar;
}

turn on_extended_key(char code) {
  program_state& s = state();
  switch (code) {
    case scan::f1:
      show_help();
      redraw_screen();
      return turn::redraw_bar;
    case scan::f2: return after_preview_change(next_preview_color);
    case scan::f4: return after_preview_change(preview_home);
    case scan::f5: return after_preview_change(preview_line_down);
    case scan::f6: return after_preview_change(preview_page_down);
    case scan::f9:
      load_user_table_from_file();
      redraw_screen();
      return turn::redraw_bar;
    case scan::f10:
      s.menu_item = exit_item;
      draw_menu_bar();
      return turn::leave;
    // Home and End go to items without a menu, so they skip pull_down_step.
    case scan::home: s.menu_item = file_item; return turn::redraw_bar;
    case scan::end: s.menu_item = exit_item; return turn::redraw_bar;
    // This may give 0, and the step right one past the last item; pull_down_step wraps both before
    // the bar is drawn again.
    case scan::left: --s.menu_item; break;
    case scan::right: ++s.menu_item; break;
    case scan::f3:
    case scan::f7:
    case scan::f8: return turn::keep_bar;
    default: break;
  }
  pull_down_step();
  return turn::redraw_bar;
}

}  // namespace

void pull_down_step() {
  program_state& s = state();
  if (s.menu_item > menu_item_count) s.menu_item = file_item;
  if (s.menu_item < 1) s.menu_item = exit_item;
  // The editorial menu goes first, so if it answers with code_item the code menu opens in the same
  // step.
  pull_down(edit_item, run_edit_menu);
  pull_down(code_item, run_code_menu);
}

void run_main_loop() {
  for (turn next = turn::redraw_bar; next != turn::leave;) {
    if (next == turn::redraw_bar) draw_menu_bar();
    const char key = file_manager::wait_key();
    // A zero announces an extended key and the next read gives its scan code, so the two reads
    // must stay together.
    next = key == 0 ? on_extended_key(file_manager::wait_key()) : on_plain_key(key);
  }
}

}  // namespace recoder
