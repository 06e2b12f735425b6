#include <array>
#include <string_view>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "reformatter/screens/closing_screens.h"
#include "reformatter/screens/internal/screen_cells.h"

namespace reformatter {

namespace {

constexpr int box_left = 25, box_top = 7, box_right = 54, box_bottom = 15;

constexpr std::array<std::string_view, 9> box_rows = {
    " ╔══════════════════════════╗"_cp866, " ║  К   С О Ж А Л Е Н И Ю   ║"_cp866,
    " ║                          ║"_cp866, " ║  Д А Н Н Ы Й   Б Л О К   ║"_cp866,
    " ║                          ║"_cp866, " ║          П О К А         ║"_cp866,
    " ║                          ║"_cp866, " ║ Н Е  С У Щ Е С Т В У Е Т ║"_cp866,
    " ╚══════════════════════════╝"_cp866,
};

}  // namespace

void show_missing_block() {
  copy_area(visible_page, spare_page, box_left, box_top, box_right, box_bottom);
  console::window(box_left, box_top, box_right, box_bottom);
  console::set_text_attr(0x4E);
  console::clear_screen();
  // No line end after the last row, so that the window does not scroll.
  for (std::size_t i = 0; i < box_rows.size(); ++i) {
    console::write(box_rows[i]);
    if (i + 1 < box_rows.size()) console::write_line();
  }
  // The whole key: a scan code left behind would reach the menu as a key of
  // its own (the second half of Alt-] is Esc there).
  if (keyboard::read_key() == 0) keyboard::read_key();
  copy_area(spare_page, visible_page, box_left, box_top, box_right, box_bottom);
  console::window(1, 5, 79, 24);
  console::set_text_attr(0x31);
}

}  // namespace reformatter
