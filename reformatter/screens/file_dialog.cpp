/*
 * Shows the current directory in a three-column window and lets the user pick an entry with the
 * arrow keys. choose_file saves the screen area, paints the frame, and then a file_dialog object
 * draws the names and runs the key loop. Page, column, row and index describe the same entry and
 * change together. The picked record is filled only when the loop reports that an entry was taken,
 * and the saved area is copied back afterwards.
 */
#include "reformatter/screens/file_dialog.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/screens/internal/dir_entry.h"
#include "reformatter/screens/internal/entry_format.h"
#include "reformatter/screens/internal/screen_cells.h"

namespace reformatter {

namespace {

// These are screen positions counted from 1: the window is 48 columns by 18 rows, and the frame
// texts are made to that size.
constexpr int dialog_left = 16, dialog_top = 5, dialog_right = 63, dialog_bottom = 22;
constexpr int path_row = 6, details_row = 21, field_column = 19;
constexpr int first_row = 8, last_row = 19;
constexpr std::array<int, 3> list_columns = {19, 34, 49};
// 15 columns: a 12-column name cell and the three of the separator.
constexpr int column_step = list_columns[1] - list_columns[0];
constexpr int entries_per_column = last_row - first_row + 1;
// 12 rows in 3 columns give 36 entries to a page.
constexpr int entries_per_page = entries_per_column * static_cast<int>(list_columns.size());

constexpr std::uint8_t frame_colour = 0x7F, field_colour = 0x1F, list_colour = 0x30;
constexpr int highlight_delta = 14;  // black on cyan becomes yellow on cyan

void write_in(std::uint8_t attribute, std::string_view text) {
  console::set_text_attr(attribute);
  console::write(text);
}

// Every row is as wide as the window, so the console wraps to the next one
// by itself; the last is one short so that the window does not scroll.
void paint_frame() {
  console::window(dialog_left, dialog_top, dialog_right, dialog_bottom);
  console::set_text_attr(frame_colour);
  console::clear_screen();
  write_in(frame_colour, " ╔═══════════════ Open a File ════════════════╗ "_cp866);
  write_in(frame_colour, " ║ "_cp866);
  write_in(field_colour, std::string(entry_line_width, '_'));
  write_in(frame_colour, " ║ "_cp866);
  write_in(frame_colour, " ╟──────────────┬──────────────┬──────────────╢ "_cp866);
  const std::string blank_cell(list_cell_width, ' ');
  // Three cells of 12 and four borders of 3 fill the 48 columns exactly, which the wrapping
  // depends on.
  for (int row = first_row; row <= last_row; ++row) {
    write_in(frame_colour, " ║ "_cp866);
    write_in(list_colour, blank_cell);
    write_in(frame_colour, " │ "_cp866);
    write_in(list_colour, blank_cell);
    write_in(frame_colour, " │ "_cp866);
    write_in(list_colour, blank_cell);
    write_in(frame_colour, " ║ "_cp866);
  }
  write_in(frame_colour, " ╟──────────────┴──────────────┴──────────────╢ "_cp866);
  write_in(frame_colour, " ║ "_cp866);
  // This field is one cell wider than the path field, so the border after it goes without its
  // leading blank: 3 + 43 + 2 is again 48.
  write_in(field_colour, std::string(entry_line_width + 1, ' '));
  write_in(frame_colour, "║ "_cp866);
  write_in(frame_colour, " ╚════════════════════════════════════════════╝"_cp866);
}

// The highlight moves over the offered entries 1 to count - 1 of the sorted
// list; entry 0 (normally ".") is never offered. Entry i sits on page
// (i - 1) / 36, filling each page column by column.
class file_dialog {
 public:
  explicit file_dialog(file_list list)
      : list_(std::move(list)), count_(static_cast<int>(list_.entries.size())) {
    draw_page();
  }

  // True when the user took the current entry.
  bool run() {
    while (!done_) {
      show_current_entry();
      // The highlight is a number added to the colour, so it must be taken off at the same cell
      // before a key moves column_ and row_. Otherwise the old cell stays lit and the new one gets
      // the wrong colour.
      if (anything_offered()) shift_attributes(column_, row_, list_cell_width, highlight_delta);
      const bool extended = read_key();
      if (anything_offered()) shift_attributes(column_, row_, list_cell_width, -highlight_delta);
      if (extended)
        act_on_scan_code();
      else
        act_on_key();
    }
    return taken_;
  }

  // Valid only while something is offered; with fewer than two entries index_ is still 1 and
  // points past the list. run() returns true only when this holds.
  const dir_entry& current() const { return list_.entries[index_]; }
  std::string current_path() const { return list_.directory + current().name; }

 private:
  // Entry 0 does not count, so two entries are needed. With fewer, the move methods leave the
  // position at its start.
  bool anything_offered() const { return count_ >= 2; }
  int last() const { return count_ - 1; }
  int column_number() const { return (column_ - list_columns[0]) / column_step; }

  // Extended keys arrive as a zero followed by a scan code, so a second read is needed. The result
  // tells which handler last_key_ is meant for, as the same number can stand for a character or a
  // scan code.
  bool read_key() {
    last_key_ = keyboard::read_key();
    const bool extended = last_key_ == 0;
    if (extended) last_key_ = keyboard::read_key();
    return extended;
  }

  void act_on_key() {
    if (last_key_ == keyboard::escape) {
      done_ = true;
    } else if (last_key_ == keyboard::enter) {
      // With nothing offered Enter can only mean leaving.
      if (!anything_offered()) {
        done_ = true;
      } else if (current_path().size() > max_name_length) {
        // The path would have to be cut, and a cut path can name another
        // file, which the operations would then rewrite.
        console::write_char('\a');
      } else {
        done_ = taken_ = true;
      }
    }
  }

  void act_on_scan_code() {
    switch (last_key_) {
      case keyboard::scan::alt_x: done_ = true; break;
      case keyboard::scan::up: move_up(); break;
      case keyboard::scan::down: move_down(); break;
      case keyboard::scan::left: move_left(); break;
      case keyboard::scan::right: move_right(); break;
      default: break;
    }
  }

  // Callers pass a matching set: index is 1 + 36 * page + 12 * column number + (row - 8). Page 0,
  // second column, row 8 is entry 13. The names are redrawn only on a page change.
  void go_to(int page, int column, int row, int index) {
    const bool new_page = page != page_;
    page_ = page;
    column_ = column;
    row_ = row;
    index_ = index;
    if (new_page) draw_page();
  }

  void move_down() {
    if (index_ >= last()) return;
    if (row_ < last_row)
      go_to(page_, column_, row_ + 1, index_ + 1);
    else if (column_number() < 2)
      go_to(page_, list_columns[column_number() + 1], first_row, index_ + 1);
    else
      go_to(page_ + 1, list_columns[0], first_row, index_ + 1);
  }

  // Stepping back past the top lands on the last row of the previous column or page, which is full
  // because later entries exist.
  void move_up() {
    if (index_ <= 1) return;
    if (row_ > first_row)
      go_to(page_, column_, row_ - 1, index_ - 1);
    else if (column_number() > 0)
      go_to(page_, list_columns[column_number() - 1], last_row, index_ - 1);
    else
      go_to(page_ - 1, list_columns[2], last_row, index_ - 1);
  }

  void move_right() {
    // Right needs an entry exactly 12 further on. With 38 entries, 25 can move to 37 on the next
    // page, but 37 stays where it is.
    if (index_ + entries_per_column >= count_) return;
    if (column_number() < 2)
      go_to(page_, list_columns[column_number() + 1], row_, index_ + entries_per_column);
    else
      go_to(page_ + 1, list_columns[0], row_, index_ + entries_per_column);
  }

  // On the first column of the first page there is nothing to the left, so the highlight jumps to
  // entry 1.
  void move_left() {
    if (column_number() > 0)
      go_to(page_, list_columns[column_number() - 1], row_, index_ - entries_per_column);
    else if (page_ > 0)
      go_to(page_ - 1, list_columns[2], row_, index_ - entries_per_column);
    else
      go_to(page_, list_columns[0], first_row, 1);
  }

  void clear_list_area() {
    const std::string blank_cell(list_cell_width, ' ');
    for (const int column : list_columns)
      for (int row = first_row; row <= last_row; ++row) put_text(column, row, blank_cell, list_colour);
  }

  void draw_page() {
    // The last page can be shorter than the one before, whose names would otherwise remain.
    clear_list_area();
    const int first = 1 + entries_per_page * page_;
    for (int i = first; i <= last() && i < first + entries_per_page; ++i) {
      // Entry 14 on page 0 has k = 13, which is the second column, second row.
      const int k = i - first;
      put_text(list_columns[k / entries_per_column], first_row + k % entries_per_column,
               list_cell(list_.entries[i].name), list_colour);
    }
  }

  // With nothing offered both rows stay blank.
  void show_current_entry() {
    const bool shown = anything_offered();
    put_text(field_column, path_row, shown ? path_line(current_path()) : std::string(entry_line_width, ' '),
             field_colour);
    put_text(field_column, details_row, shown ? details_line(current()) : std::string(entry_line_width, ' '),
             field_colour);
  }

  // Must stay declared before count_, whose initialiser reads the moved-in list; members are
  // initialised in declaration order.
  file_list list_;
  int count_;
  bool done_ = false;
  bool taken_ = false;
  char last_key_ = 0;
  int page_ = 0;
  int index_ = 1;
  int column_ = list_columns[0];
  int row_ = first_row;
};

}  // namespace

void choose_file(picked_file_record& picked) {
  // The spare page holds the covered area until the end, so nothing may draw there while the
  // dialog is open.
  copy_area(visible_page, spare_page, dialog_left, dialog_top, dialog_right, dialog_bottom);
  paint_frame();
  // The names are drawn on construction, so the frame has to be painted before.
  file_dialog dialog{list_current_directory()};
  if (dialog.run()) {
    const dir_entry& entry = dialog.current();
    picked.attr = entry.attr;
    picked.time = entry.time;
    // The record keeps 32 bits; a larger size is held at 4294967295 instead of wrapping to a small
    // number.
    picked.size = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(entry.size, std::numeric_limits<std::uint32_t>::max()));
    picked.name = entry.name;
    picked.dialog_result = dialog.current_path();
  }
  copy_area(spare_page, visible_page, dialog_left, dialog_top, dialog_right, dialog_bottom);
  console::window(1, 1, video::columns, video::rows);
}

}  // namespace reformatter
