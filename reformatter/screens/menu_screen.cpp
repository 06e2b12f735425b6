#include "reformatter/screens/menu_screen.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/core/file_exists.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/shown_text.h"
#include "reformatter/core/text_operations.h"
#include "reformatter/screens/job_screen.h"
#include "reformatter/screens/popups.h"

namespace reformatter {
namespace {

constexpr std::uint8_t frame_attr = 0x30;    // black on cyan
constexpr std::uint8_t size_attr = 0x3E;     // yellow on cyan
constexpr std::uint8_t item_attr = 0x31;     // blue on cyan
constexpr std::uint8_t preview_attr = 0x1F;  // white on blue

constexpr int left_column = 5;
constexpr int right_column = 30;
constexpr int first_item_row = 19;
constexpr int item_rows = positions_per_page / 2;
constexpr int last_item_row = first_item_row + item_rows - 1;
static_assert(2 * item_rows == positions_per_page && left_column + static_cast<int>(menu_cell_width) < right_column);

constexpr int preview_top = 5;
constexpr int preview_lines = 12;
constexpr std::size_t preview_width = 77;

constexpr int flag_left = 55;
constexpr int flag_right = 78;
constexpr int flag_top = 18;
constexpr int flag_bottom = 23;
// Adding this to a band's attribute turns its bright colour into the dark
// twin and back: 0x3F/0x37, 0x39/0x31, 0x3C/0x34.
constexpr int flag_shade = 8;
constexpr int flag_steps = 12;
// Each row of a step took 3 ms; the six are shown together, so the frames
// come at the old pace and no faster.
constexpr int flag_step_ms = 3 * (flag_bottom - flag_top + 1);

constexpr std::string_view contact_questions = " Справка: README.md этого набора"_cp866;
constexpr std::string_view contact_purchase = " Покупка: не нужна, см. README.md"_cp866;
static_assert(contact_questions.size() <= 37 && contact_purchase.size() <= 36);

std::string repeated(std::string_view glyph, std::size_t count) { return std::string(count, glyph.front()); }

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

// A position's cell as the menu shows it.
std::string cell_of(const text_operation& row) {
  return padded(std::string(static_cast<std::size_t>(row.indent), ' ').append(row.label).append(row.sample),
                menu_cell_width);
}

// The size as the title box shows it: right-aligned in eleven columns, or
// blank when the directory search found no file to measure.
std::string size_field(const dos::search_record& found, bool found_file) {
  if (!found_file) return std::string(11, ' ');
  const std::string digits = std::to_string(found.size);
  return digits.size() >= 11 ? digits : std::string(11 - digits.size(), ' ') + digits;
}

// Only attribute bytes change: the band colour decides what a cell shows.
void shade(int column, int row, int amount) {
  video::put_attr(column, row, static_cast<std::uint8_t>(video::attr_at(column, row) + amount));
}

void shade_flag_bars(int amount) {
  for (int row = flag_top; row <= flag_bottom; ++row)
    for (int column : {64, 65, 66, 76, 77, 78}) shade(column, row, amount);
}

// White, blue and red, two rows each.
std::uint8_t band_of(int row) { return row < 20 ? 0x3F : row < 22 ? 0x39 : 0x3C; }

// Step `i` of twelve: each bar's left edge brightened, its new right edge
// darkened.
void slide_flag_bars(int i) {
  const int brighten_first = i < 4 ? 63 + i : 51 + i;
  for (int row = flag_top; row <= flag_bottom; ++row) {
    for (int column : {brighten_first, brighten_first + 12}) shade(column, row, +flag_shade);
    for (int column : {54 + i, 66 + i}) shade(column, row, -flag_shade);
  }
}

}  // namespace

menu_screen::menu_screen() {
  console::window(1, 1, video::columns, video::rows);
  const bool found_file =
      dos::find_first(state().file_name, dos::attribute::archive, file_info) == dos::error::none;
  console::set_text_attr(frame_attr);
  console::clear_screen();
  paint_title(found_file);
  paint_frame();

  highlight_delta = static_cast<std::uint16_t>(attribute_difference(1, 3, 0, 10));
  console::set_text_attr(item_attr);
  paint_items();
  console::set_text_attr(frame_attr);
  go_to(left_column, first_item_row);
  shift_highlight(+1);
  paint_flag();

  if (file_exists(state().file_name)) {
    paint_preview();
  } else {
    show_usage_box();
    file_missing_ = true;
  }
}

// Every row is exactly 80 characters, so the console wraps to the next row
// by itself.
void menu_screen::paint_title(bool found_file) {
  console::write("╔"_cp866);
  console::write(repeated("═"_cp866, 40));
  console::write("╤"_cp866);
  console::write(repeated("═"_cp866, 37));
  console::write("╗"_cp866);
  console::write("║    Программный продукт предназначен    │"_cp866);
  console::write(padded(contact_questions, 37));
  console::write("║"_cp866);
  console::write("║ для переформирования текстовых файлов ─┴─"_cp866);
  console::write(padded(contact_purchase, 36));
  console::write("║"_cp866);
  console::write(std::string("╟────────────── v. "_cp866).append(screens_version).append(" ───────────╢"_cp866));
  console::set_text_attr(size_attr);
  console::write(size_field(file_info, found_file));
  console::write(" b");
  console::set_text_attr(frame_attr);
  console::write("╟──────────────────────────────╢"_cp866);
}

void menu_screen::paint_frame() {
  const std::string empty_row = std::string("║"_cp866) + std::string(78, ' ') + std::string("║"_cp866);
  for (int row = 5; row <= 16; ++row) console::write(empty_row);
  console::write(std::string("╠"_cp866) + repeated("═"_cp866, 78) + std::string("╣"_cp866));
  for (int row = 18; row <= 23; ++row) console::write(empty_row);
  console::write(padded("║  <F2> - все наоборот! <Shift><F3> Загр.нов.файл"_cp866, 79));
  console::write("║"_cp866);
  console::write(std::string("╚"_cp866) + repeated("═"_cp866, 78));
  // Written straight into screen memory: through the console the last cell
  // would scroll the screen.
  video::put_char(video::columns, video::rows, static_cast<std::uint8_t>("╝"_cp866.front()));
}

void menu_screen::paint_items() {
  const bool page_a = state().normal_mode;
  for (int i = 0; i < item_rows; ++i) {
    // The gap between the columns takes the items' colour too.
    std::string line = padded(cell_of(*operation_at(page_a, 1 + i)), right_column - left_column);
    line += cell_of(*operation_at(page_a, 1 + item_rows + i));
    console::go_to_xy(left_column, first_item_row + i);
    console::write(line);
  }
}

void menu_screen::paint_flag() {
  const auto block = static_cast<std::uint8_t>("█"_cp866.front());
  for (int row = flag_top; row <= flag_bottom; ++row) {
    for (int column = flag_left; column <= flag_right; ++column) {
      video::put_char(column, row, block);
      video::put_attr(column, row, band_of(row));
    }
  }
}

// The file's characters go into screen memory as glyphs and never through
// the console, so a control byte in the text can neither move the cursor nor
// reach the terminal.
void menu_screen::paint_preview() {
  console::window(2, preview_top, 79, preview_top + preview_lines - 1);
  console::set_text_attr(preview_attr);
  console::clear_screen();
  open_source(state().file_name);
  shown_text shown(source);
  for (int i = 0; i < preview_lines; ++i) {
    line = shown.next_line();
    // Longer lines are cut and shorter ones padded to the same width.
    line.resize(preview_width, ' ');
    for (std::size_t k = 0; k < line.size(); ++k)
      video::put_char(2 + static_cast<int>(k), preview_top + i, static_cast<std::uint8_t>(line[k]));
  }
  source.close();
  console::window(1, 1, video::columns, video::rows);
  console::set_text_attr(frame_attr);
  go_to(left_column, first_item_row);
}

int menu_screen::attribute_difference(int foreground_from, int background_from, int foreground_to,
                                      int background_to) {
  return (foreground_to + 16 * background_to) - (foreground_from + 16 * background_from);
}

void menu_screen::go_to(int column, int row) {
  cursor_column_ = static_cast<std::uint8_t>(column);
  cursor_row_ = static_cast<std::uint8_t>(row);
  console::go_to_xy(column, row);
}

void menu_screen::shift_highlight(int sign) {
  for (int k = 0; k <= highlight_width_less_one_; ++k)
    shade(cursor_column_ + k, cursor_row_, sign * highlight_delta);
}

void menu_screen::move_left() {
  shift_highlight(-1);
  go_to(left_column, cursor_row_);
  shift_highlight(+1);
}

void menu_screen::move_right() {
  shift_highlight(-1);
  go_to(right_column, cursor_row_);
  shift_highlight(+1);
}

void menu_screen::move_down() {
  shift_highlight(-1);
  if (cursor_row_ < last_item_row)
    go_to(cursor_column_, cursor_row_ + 1);
  else
    go_to(cursor_column_ == left_column ? right_column : left_column, first_item_row);
  shift_highlight(+1);
}

void menu_screen::move_up() {
  shift_highlight(-1);
  if (cursor_row_ > first_item_row)
    go_to(cursor_column_, cursor_row_ - 1);
  else
    go_to(cursor_column_ == left_column ? right_column : left_column, last_item_row);
  shift_highlight(+1);
}

// Two dark bars, twelve columns apart, slide one column a step and wrap
// inside the lane; after twelve steps they are back where they began. The
// wait between two steps is a wait for a key, so that a key is answered at
// once, wherever the bars are, and the flag is made whole again.
char menu_screen::wait_for_key() {
  shade_flag_bars(-flag_shade);
  for (int i = 1;; i = i % flag_steps + 1) {
    slide_flag_bars(i);
    if (keyboard::key_pressed_within(flag_step_ms)) break;
  }
  const char key = keyboard::read_key();
  for (int row = flag_top; row <= flag_bottom; ++row)
    for (int column = flag_left; column <= flag_right; ++column) video::put_attr(column, row, band_of(row));
  return key;
}

void menu_screen::handle_extended(char scan) {
  last_char = scan;
  const int column = cursor_column_;
  const int row = cursor_row_;
  switch (scan) {
    case keyboard::scan::alt_x:
    case keyboard::scan::shift_f3:
      done_ = true;
      break;
    case keyboard::scan::up:
      move_up();
      break;
    case keyboard::scan::down:
      move_down();
      break;
    case keyboard::scan::left:
      move_left();
      break;
    case keyboard::scan::right:
      move_right();
      break;
    case keyboard::scan::f1:
      show_help("QAX-TEXT.HLP");
      go_to(column, row);
      break;
    case keyboard::scan::f2:
      state().normal_mode = !state().normal_mode;
      console::set_text_attr(item_attr);
      paint_items();
      go_to(column, row);
      shift_highlight(+1);
      break;
    case keyboard::scan::f3:
      run_calculator();
      go_to(column, row);
      break;
    case keyboard::scan::f4:
      run_calendar();
      go_to(column, row);
      break;
    default:
      break;
  }
}

std::uint8_t menu_screen::run(std::uint8_t initial) {
  if (initial >= 1 && initial <= positions_per_page) {
    if (initial > item_rows) move_right();
    for (int i = 0; i < (initial - 1) % item_rows; ++i) move_down();
  }

  done_ = false;
  while (!done_) {
    const char key = wait_for_key();
    last_char = key;
    if (file_missing_) {
      // The second byte of an extended key is taken too, so that it cannot
      // reach whatever reads the keyboard next.
      if (key == 0) keyboard::read_key();
      last_char = keyboard::escape;
      done_ = true;
    } else if (key == keyboard::enter || key == keyboard::escape) {
      done_ = true;
    } else if (key == 0) {
      handle_extended(keyboard::read_key());
    }
  }

  std::uint8_t result =
      static_cast<std::uint8_t>((cursor_column_ == left_column ? 0 : item_rows) + cursor_row_ - first_item_row + 1);
  if (last_char == keyboard::escape) result = 0;
  if (last_char == keyboard::scan::shift_f3) result = load_another_file;

  // While an operation works under it, the title box is drawn without the
  // junctions of its divider.
  video::put_char(42, 1, static_cast<std::uint8_t>("═"_cp866.front()));
  video::put_char(42, 4, static_cast<std::uint8_t>("─"_cp866.front()));
  return result;
}

std::uint8_t run_menu(std::uint8_t initial) {
  std::uint8_t result = 0;
  {
    const auto menu = std::make_unique<menu_screen>();
    result = menu->run(initial);
  }
  // The job's clean-up gives the console the whole screen; the operation
  // that follows works inside the frame, under the title box.
  console::window(2, 5, 79, 24);
  return result;
}

}  // namespace reformatter
