#include "viewer/viewer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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

// What the screen shows: the page from the row that starts at `top`.
struct page {
  std::int64_t top = 0;
  std::optional<std::size_t> top_number = 0;  // from 0, once the count tells it
  std::size_t rows_shown = 1;                 // rows of the file on the page
};

void draw_status(std::string_view name, text_rows& rows, page& shown) {
  if (!shown.top_number) shown.top_number = rows.number_of(shown.top);
  // A number the count has not reached yet shows as "?", and the rows
  // counted so far as "N+", so the position fills in while the count goes on.
  std::string first = "?";
  std::string last = "?";
  if (shown.top_number) {
    first = std::to_string(*shown.top_number + 1);
    last = std::to_string(*shown.top_number + shown.rows_shown);
  }
  const std::string total = rows.counted() ? std::to_string(rows.count()) : std::to_string(rows.count()) + "+";
  std::string left = " " + std::string(name);
  const std::string right =
      "  " + first + "-" + last + " / " + total + std::string("   Esc - выход "_cp866);
  const std::size_t room = video::columns - std::min<std::size_t>(right.size(), video::columns);
  left.resize(room, ' ');
  put_row(status_row, left + right, status_attr);
}

void draw_page(text_rows& rows, std::string_view name, page& shown) {
  std::int64_t at = shown.top;
  shown.rows_shown = 0;
  for (int r = 0; r < text_rows_shown; ++r) {
    // An empty file still has its one empty row.
    if (at < rows.size() || (r == 0 && rows.size() == 0)) ++shown.rows_shown;
    put_row(r + 1, rows.row_at(at, &at), text_attr);
  }
  draw_status(name, rows, shown);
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
  if (rows.open(dos_path) != dos::error::none) return show_failure(name);
  // A small file is counted whole before its first screen.
  rows.count_some();

  std::optional<std::int64_t> known_last_top;
  const auto last_top = [&] {
    if (!known_last_top) known_last_top = rows.rows_back(rows.size(), text_rows_shown);
    return *known_last_top;
  };
  page shown;
  const auto move_to = [&](std::int64_t top) {
    if (top != shown.top) shown = {top, top == 0 ? std::optional<std::size_t>(0) : std::nullopt};
  };
  const auto down = [&](int times) {
    std::int64_t top = shown.top;
    for (int i = 0; i < times && top < last_top(); ++i) top = rows.next_row(top);
    move_to(std::min(top, last_top()));
  };
  for (;;) {
    draw_page(rows, name, shown);
    // The count goes on while no key waits, after the page is on the
    // terminal: a terminal draws by itself only every so often.
    if (!rows.counted()) platform::active_backend().present();
    while (!rows.counted() && !keyboard::key_pressed_within(0)) {
      rows.count_some();
      draw_status(name, rows, shown);
    }
    const char key = keyboard::read_key();
    // Esc as on DOS, and what pagers and DOS viewers end with as well.
    if (key == keyboard::escape || key == 'q' || key == 'Q') return 0;
    if (key != 0) continue;
    switch (keyboard::read_key()) {
      case keyboard::scan::f10:
      case keyboard::scan::f3: return 0;
      case keyboard::scan::up: move_to(rows.rows_back(shown.top, 1)); break;
      case keyboard::scan::down: down(1); break;
      case keyboard::scan::left:
      case keyboard::scan::page_up: move_to(rows.rows_back(shown.top, text_rows_shown)); break;
      case keyboard::scan::right:
      case keyboard::scan::page_down: down(text_rows_shown); break;
      case keyboard::scan::home: move_to(0); break;
      case keyboard::scan::end: move_to(last_top()); break;
      default: break;
    }
  }
}

}  // namespace viewer
