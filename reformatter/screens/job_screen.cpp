/*
 * Draws the boxes and the progress bar of running jobs on the text screen. For a box, the cells
 * under it are first copied to the spare page, the lines are written through a console window of
 * the box's size, and the whole-screen window and menu colours then return. The bar changes
 * characters only, so its cells keep their colours.
 */
#include "reformatter/screens/job_screen.h"

#include <cstddef>
#include <cstdint>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"

namespace reformatter {
namespace {

constexpr int box_left = 25, box_top = 7, box_right = 54, box_bottom = 15;
// The cells saved under a box reach one row below it.
constexpr int saved_bottom = 16;
constexpr int spare_page = 1;

constexpr int progress_row = 17;
constexpr std::uint8_t progress_square = 0xFE;

void save_box_area() {
  // Two bytes a cell, character and attribute: 30 columns make 60 bytes a row.
  constexpr std::size_t row_bytes = (box_right - box_left + 1) * 2;
  for (int row = box_top; row <= saved_bottom; ++row)
    video::memory().copy(video::cell_offset(spare_page, box_left, row),
                         video::cell_offset(0, box_left, row), row_bytes);
}

void whole_screen_window() { console::window(1, 1, video::columns, video::rows); }

}  // namespace

// Every line but the last is followed by a line end so that the window
// never scrolls; the window and colours go back to the menu's.
void job_screen::show_box(std::span<const std::string_view> lines) {
  // The copy comes before clear_screen wipes these cells. The spare page holds one copy, so a
  // second box replaces what the first one saved.
  save_box_area();
  console::window(box_left, box_top, box_right, box_bottom);
  console::text_background(4);
  console::text_color(14);
  console::clear_screen();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 < lines.size())
      console::write_line(lines[i]);
    else
      console::write(lines[i]);
  }
  whole_screen_window();
  console::text_background(3);
  console::text_color(1);
}

void job_screen::wait_for_key() {
  // An extended key reads as 0 followed by its scan code; the second read keeps that code from
  // being taken for another key.
  if (keyboard::read_key() == 0) keyboard::read_key();
}

void job_screen::show_progress(int first, int last) {
  for (int column = first; column <= last; ++column) video::put_char(column, progress_row, progress_square);
}

void job_screen::job_ended() { whole_screen_window(); }

void show_jobs_on_screen() {
  // Static, because the address given to show_jobs_on has to outlive this call.
  static job_screen screen;
  show_jobs_on(&screen);
}

void show_usage_box() {
  static constexpr std::string_view lines[] = {
      " ╔══════════════════════════╗"_cp866,
      " ║Программа  переформатирует║"_cp866,
      " ║   текст в удобочитаемый  ║"_cp866,
      " ║   формат.  ЗАПУСК:       ║"_cp866,
      " ║QAX_TEXT.EXE имя_файла.TXT║"_cp866,
      " ║  на выходе .TXT и .BAK   ║"_cp866,
      " ║                          ║"_cp866,
      " ║      ФАЙЛ HЕ HАЙДЕH!     ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  job_screen().show_box(lines);
}

}  // namespace reformatter
