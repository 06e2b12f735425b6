#include "viewer/viewer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/backend.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "viewer/text_rows.h"

namespace viewer {

namespace {

constexpr std::uint8_t text_attr = 0x07;    // light grey on black
constexpr std::uint8_t status_attr = 0x30;  // black on cyan

// File bytes reach the terminal only as glyphs of screen memory.
void put_row(int row, std::string_view cells, std::uint8_t attr) {
  for (int column = 1; column <= video::columns; ++column) {
    const auto i = static_cast<std::size_t>(column - 1);
    video::put_char(column, row, i < cells.size() ? static_cast<std::uint8_t>(cells[i]) : ' ');
    video::put_attr(column, row, attr);
  }
}

std::string last_component(std::string_view path) {
  const auto cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

void draw_status(std::string_view name, std::size_t top, std::size_t count) {
  const std::size_t last = std::min(count, top + text_rows_shown);
  std::string left = " " + std::string(name);
  const std::string right = "  " + std::to_string(count == 0 ? 0 : top + 1) + "-" + std::to_string(last) + " / " +
                            std::to_string(count) + std::string("   Esc - выход "_cp866);
  const std::size_t room = video::columns - std::min<std::size_t>(right.size(), video::columns);
  left.resize(room, ' ');
  put_row(status_row, left + right, status_attr);
}

void draw_page(text_rows& rows, std::string_view name, std::size_t top) {
  for (int r = 0; r < text_rows_shown; ++r) put_row(r + 1, rows.row(top + static_cast<std::size_t>(r)), text_attr);
  draw_status(name, top, rows.count());
}

int show_failure(std::string_view name) {
  for (int r = 1; r <= text_rows_shown; ++r) put_row(r, {}, text_attr);
  put_row(1, std::string(" Не могу прочитать файл "_cp866) + std::string(name), text_attr);
  put_row(status_row, " Нажмите любую клавишу"_cp866, status_attr);
  if (keyboard::read_key() == 0) keyboard::read_key();
  return 1;
}

}  // namespace

int run_viewer(std::string_view dos_path) {
  if (!platform::active_backend().started_whole()) platform::runtime_error(platform::heap_overflow);
  video::set_mode3();
  video::set_cursor_shape(video::hidden_cursor);
  const std::string name = last_component(dos_path);
  text_rows rows;
  if (rows.load(dos_path) != dos::error::none) return show_failure(name);

  const std::size_t last_top = rows.count() > text_rows_shown ? rows.count() - text_rows_shown : 0;
  std::size_t top = 0;
  for (;;) {
    draw_page(rows, name, top);
    const char key = keyboard::read_key();
    // Esc as on DOS, and what pagers and DOS viewers end with as well.
    if (key == keyboard::escape || key == 'q' || key == 'Q') return 0;
    if (key != 0) continue;
    switch (keyboard::read_key()) {
      case keyboard::scan::f10:
      case keyboard::scan::f3: return 0;
      case keyboard::scan::up: top = top > 0 ? top - 1 : 0; break;
      case keyboard::scan::down: top = std::min(top + 1, last_top); break;
      case keyboard::scan::left:
      case keyboard::scan::page_up: top = top > text_rows_shown ? top - text_rows_shown : 0; break;
      case keyboard::scan::right:
      case keyboard::scan::page_down: top = std::min(top + text_rows_shown, last_top); break;
      case keyboard::scan::home: top = 0; break;
      case keyboard::scan::end: top = last_top; break;
      default: break;
    }
  }
}

}  // namespace viewer
