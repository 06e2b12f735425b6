// The reformatter's main menu.
#pragma once

#include <cstdint>
#include <string_view>

#include "reformatter/core/text_job.h"
#include "reformatter/core/text_operations.h"

namespace reformatter {

// The version the title box shows, the DOS program's own.
inline constexpr std::string_view screens_version = "2.1";

// What Shift-F3 chooses: another file to load.
inline constexpr std::uint8_t load_another_file = 86;

// 1 to positions_per_page: the position taken; load_another_file; 0: Esc
// or a missing file.
std::uint8_t run_menu(std::uint8_t initial);

// The whole-screen menu over the file in state().file_name: the title box
// with the file's size, a preview of its first lines, two columns of five
// items, the flag and the key line. It is a text job only for the fields it
// shares with the operations; it never writes a file.
class menu_screen : public text_job {
 public:
  // Paints the screen.
  menu_screen();

  // The difference between two attributes, added to a cell's attribute to
  // turn one colour pair into the other.
  int attribute_difference(int foreground_from, int background_from, int foreground_to, int background_to);
  void move_left();
  void move_right();
  void move_down();
  void move_up();
  // Waves the flag until a key arrives; gives the key's first byte.
  char wait_for_key();
  // Starts on `initial` and returns as run_menu does.
  std::uint8_t run(std::uint8_t initial);

 private:
  void paint_title(bool found_file);
  void paint_frame();
  void paint_items();
  void paint_flag();
  void paint_preview();
  void shift_highlight(int sign);
  void go_to(int column, int row);
  void handle_extended(char scan);

  std::uint8_t highlight_width_less_one_ = menu_cell_width - 1;
  std::uint8_t cursor_column_ = 5;
  std::uint8_t cursor_row_ = 19;
  bool file_missing_ = false;
  bool done_ = false;
};

}  // namespace reformatter
