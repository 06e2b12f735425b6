/*
 * Paints the recoder's main screen from the program state, one band of rows at a time. Text goes
 * through put_cells straight into screen memory, while the toolkit clears the screen and draws the
 * key bar. Each piece reads the state when it is drawn, so a change shows only after its piece is
 * drawn again. Drawing the menu bar also records the highlighted item, and drawing the status area
 * also fills the toolkit's menu lines with the mode names.
 */
#include "recoder/screens/menu_screen.h"

#include <string>
#include <string_view>

#include "platform/screen/console.h"
#include "platform/screen/video.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/state.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/screens/menu_texts.h"
#include "recoder/screens/preview.h"

namespace recoder {
namespace {

using console::black, console::blue, console::cyan, console::light_grey, console::white;
constexpr std::string_view maker_mark = "RuTextSuite";  // 11 columns
constexpr std::string_view year_of_issue = "2026";

int screen_rows() { return file_manager::toolkit().screen_rows; }

// Background in bits 4 to 6, foreground in bits 0 to 3, bit 7 clear: white (15) on cyan (3) gives
// 0x3F.
std::uint8_t attribute(int fg, int bg) { return static_cast<std::uint8_t>((bg & 0x07) << 4 | (fg & 0x0F)); }

// Straight into screen memory and cut at the right edge: file names and
// file bytes show only as glyphs and never scroll the screen.
void put_cells(int column, int row, std::string_view text, std::uint8_t attr) {
  for (const char c : text) {
    // Only the right edge is checked, so the caller must pass a column from 1 and a row on the
    // screen.
    if (column > video::columns) return;
    video::put_char(column, row, static_cast<std::uint8_t>(c));
    video::put_attr(column, row, attr);
    ++column;
  }
}

void fill_row(int row, char c, std::uint8_t attr) {
  put_cells(1, row, std::string(video::columns, c), attr);
}

bool text_loaded() { return state().slots[text_slot].loaded; }

// What the preview line shows: the file's bytes through the current table,
// with bell, tab, line feed and carriage return after it as blanks.
std::string shown_line(const std::string& line) {
  const program_state& s = state();
  // Escapes are decoded first, so that the table maps the bytes they stand for.
  std::string shown =
      mode_info(s.code_mode).pass == byte_pass::hex_escapes ? decode_hex_escapes_in_line(line) : line;
  for (char& c : shown) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const std::uint8_t mapped = s.current_table[static_cast<std::uint8_t>(c)];
    // The test is on the mapped byte: a letter that the table turns into 10 becomes a blank.
    c = static_cast<char>(mapped == 7 || mapped == 9 || mapped == 10 || mapped == 13 ? ' ' : mapped);
  }
  return shown;
}

}  // namespace

void draw_title() {
  file_manager::whole_screen_window();
  file_manager::set_cursor_shape(file_manager::hidden_cursor_shape);
  file_manager::set_colors(white, blue);
  console::clear_screen();
  std::string title(maker_mark);
  // The mark is padded to column 30, the title fills 31 to 57, and blanks run to 64. The last 16
  // columns hold 11 blanks and the year with its blank, 80 in all. The year's text must stay
  // within 16 characters, since the subtraction below is unsigned.
  title.resize(30, ' ');
  title += spaced_title;
  title.resize(64, ' ');
  std::string year(year_of_issue);
  year += ' ';
  title += std::string(16 - year.size(), ' ') + year;
  put_cells(1, 1, title, attribute(white, black));
  fill_row(2, '\xCD', attribute(white, blue));
}

void draw_menu_item(int item, int fg, int bg, bool show_hint) {
  const menu_bar_item& it = menu_bar_items.at(static_cast<std::size_t>(item - 1));
  std::string_view caption_1 = it.caption_1;
  if (item == run_item)
    caption_1 = state().work_mode == work_kind::edit_mode ? run_caption_edit : run_caption_recode;
  put_cells(it.column, 3, caption_1, attribute(fg, bg));
  put_cells(it.column, 4, it.caption_2, attribute(fg, bg));
  if (show_hint) {
    // Kept in the state so that draw_hint_row can repaint the hint without knowing the item.
    state().hint_line = it.hint;
    draw_hint_row();
  }
}

void draw_menu_bar() {
  program_state& s = state();
  // The run item is repainted each time because its caption follows the work mode. The current
  // item comes last, so its highlight survives when it is also the run item or the previous one.
  draw_menu_item(run_item, white, cyan, false);
  draw_menu_item(s.prev_menu_item, white, cyan, false);
  draw_menu_item(s.menu_item, white, black, true);
  s.prev_menu_item = s.menu_item;
}

void draw_menu_and_keys() {
  // Drops the labels of F4 to F6 when no text is loaded any more.
  file_manager::clear_key_labels();
  file_manager::key_label(1) = label_help;
  file_manager::key_label(2) = label_colour;
  file_manager::key_label(9) = label_user_table;
  file_manager::key_label(10) = label_exit;
  if (text_loaded()) {
    file_manager::key_label(4) = label_home;
    file_manager::key_label(5) = label_line_down;
    file_manager::key_label(6) = label_page_down;
  }
  file_manager::draw_key_bar();
  for (int item = 1; item <= menu_item_count; ++item) draw_menu_item(item, white, cyan, false);
}

void draw_hint_row() {
  const std::string& hint = state().hint_line;
  const int row = screen_rows() - 1;
  const std::uint8_t attr = attribute(black, light_grey);
  fill_row(row, ' ', attr);
  // A hint of 50 characters gets 15 blanks before it. From 78 on it starts at column 1, which also
  // keeps the unsigned subtraction from wrapping.
  const int lead = hint.size() < 78 ? static_cast<int>(video::columns - hint.size()) / 2 : 0;
  put_cells(1 + lead, row, hint, attr);
}

void draw_status_area() {
  const program_state& s = state();
  file_manager::whole_screen_window();
  file_manager::set_colors(white, blue);
  const std::uint8_t attr = attribute(white, blue);
  for (int row = 5; row <= screen_rows() - 2; ++row) fill_row(row, ' ', attr);
  put_cells(2, 5, std::string(file_label) + (text_loaded() ? s.name_part + s.ext_part : std::string(no_file)),
            attr);
  std::string mode_line = std::string(mode_label) + std::string(mode_info(s.code_mode).name);
  if (s.code_mode == user_mode && !s.user_table_loaded) mode_line += no_user_table;
  put_cells(2, 6, mode_line, attr);
  fill_row(7, '\xC4', attr);
  // Done before the return below, so the mode names are there without a file too.
  for (int m = first_code_mode; m <= last_code_mode; ++m)
    file_manager::menu_line(m) = mode_info(m).name;
  if (!text_loaded()) return;
  const std::uint8_t preview_attr = attribute(preview().color, blue);
  for (int row = 8, j = 0; row <= screen_rows() - 2 && j < preview_line_count; ++row, ++j)
    put_cells(2, row, shown_line(preview().lines[static_cast<std::size_t>(j)]), preview_attr);
}

}  // namespace recoder
