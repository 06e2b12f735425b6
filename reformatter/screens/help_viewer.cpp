// The help viewer: a text file paged over the lower part of the menu in
// black on light grey, the stretches between "~" in red.
#include <string>
#include <string_view>

#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/text_file.h"
#include "reformatter/screens/internal/help_file.h"
#include "reformatter/screens/internal/screen_cells.h"
#include "reformatter/screens/popups.h"

namespace reformatter {
namespace {

constexpr int saved_left = 2, saved_top = 5, saved_right = 79, saved_bottom = 25;
constexpr int text_left = 3;

constexpr std::uint8_t text_attr = 0x70;       // black on light grey
constexpr std::uint8_t highlight_attr = 0x74;  // red on light grey
constexpr std::uint8_t menu_item_attr = 0x31;  // blue on cyan, the menu's items

constexpr char highlight_switch = '~';
// The first pause comes after the 20th line, the next ones every 21 lines.
constexpr int lines_per_pause = 21;

bool is_console_control(char c) { return c == '\r' || c == '\n' || c == '\b' || c == '\a'; }

// Through the console every byte wraps and scrolls with the text, but the
// console would act on the few bytes it treats as controls. Those are put
// on screen as their glyphs instead, in the cell the console has just
// stepped over (one row up when stepping over it scrolled the window).
void write_glyph(char c) {
  if (!is_console_control(c)) {
    console::write_char(c);
    return;
  }
  const int column = video::cursor_column();
  const int row = video::cursor_row();
  const bool scrolls = console::where_x() == console::window_right() - console::window_left() + 1 &&
                       console::where_y() == console::window_bottom() - console::window_top() + 1;
  console::write_char(' ');
  put_text(column, scrolls ? row - 1 : row, std::string_view(&c, 1), console::text_attr());
}

// The whole key: an extended key's scan code must not wait for the next
// pause or reach the menu.
char wait_for_key() {
  const char key = keyboard::read_key();
  if (key == 0) keyboard::read_key();
  return key;
}

void page_through(const std::string& path) {
  text_file source;
  source.open_read(path);
  bool red = false;
  int line_counter = 1;
  char last_key = 0;
  std::string line;
  while (!source.eof() && last_key != keyboard::escape) {
    // The rest of a line longer than a text line is skipped.
    source.read_whole_line(line);
    if (line.size() > max_line_length) line.resize(max_line_length);
    for (const char c : line) {
      if (c == highlight_switch) {
        red = !red;
        console::set_text_attr(red ? highlight_attr : text_attr);
      } else {
        write_glyph(c);
      }
    }
    console::write("\r\n");
    if (++line_counter % lines_per_pause == 0) last_key = wait_for_key();
  }
  source.close();
  if (last_key != keyboard::escape) wait_for_key();
}

}  // namespace

void show_help(std::string_view name) {
  name = name.substr(0, max_name_length);
  console::set_text_attr(text_attr);
  const int left = console::window_left(), top = console::window_top();
  const int right = console::window_right(), bottom = console::window_bottom();
  copy_area(visible_page, spare_page, saved_left, saved_top, saved_right, saved_bottom);
  // Written over the menu as it stands: only rows that scroll into view
  // are blank.
  console::window(text_left, saved_top, saved_right, saved_bottom);

  const std::string path = find_help_file(name);
  if (!path.empty()) page_through(path);

  copy_area(spare_page, visible_page, saved_left, saved_top, saved_right, saved_bottom);
  console::set_text_attr(menu_item_attr);
  console::window(left, top, right, bottom);
}

}  // namespace reformatter
