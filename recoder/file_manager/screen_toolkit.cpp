// The BIOS video and keyboard services the file manager called (cursor
// shape, mode 3, key waits) and the run-time console's boxes and menus it
// drew with them.
#include "recoder/file_manager/screen_toolkit.h"

#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"

namespace file_manager {
namespace {

using console::white, console::yellow, console::blue, console::black;

// Goes through write_glyphs because menu lines and labels may hold bytes the console would act on.
void write_at(int x, int y, std::string_view text) {
  console::go_to_xy(x, y);
  write_glyphs(text);
}

// Zero or fewer times gives an empty string.
std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The four characters the console acts on instead of drawing.
bool is_console_control(char c) { return c == '\r' || c == '\n' || c == '\b' || c == '\a'; }

}  // namespace

std::uint16_t get_cursor_shape() { return video::cursor_shape(); }
void set_cursor_shape(std::uint16_t shape) { video::set_cursor_shape(shape); }

void set_colors(int fg, int bg) {
  console::text_background(bg);
  console::text_color(fg);
}

char wait_key() { return keyboard::read_key(); }

void read_key() {
  toolkit().last_key = wait_key();
  // A plain key leaves last_scan as it was, so last_scan means something only when last_key is 0.
  if (toolkit().last_key == 0) toolkit().last_scan = wait_key();
}

void lower_char(char& ch) {
  // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and miss
  // the ranges below.
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z')
    ch = static_cast<char>(c + ('a' - 'A'));
  else if (c >= 0x80 && c <= 0x8F)
    ch = static_cast<char>(c + 0x20);
  else if (c >= 0x90 && c <= 0x9F)
    ch = static_cast<char>(c + 0x50);
}

void whole_screen_window() { console::window(1, 1, video::columns, toolkit().screen_rows); }

void reset_screen() {
  video::set_mode3();
  // Comes after the mode set, since a BIOS mode set gives the cursor its default shape again.
  set_cursor_shape(hidden_cursor_shape);
}

void write_glyphs(std::string_view cp866_text) {
  for (const char c : cp866_text) {
    if (!is_console_control(c)) {
      console::write_char(c);
      continue;
    }
    // The console moves on as for any other character; the cell then gets
    // the byte itself.
    const std::size_t cell = video::cell_offset(0, video::cursor_column(), video::cursor_row());
    console::write_char(' ');
    video::memory().put(cell, static_cast<std::uint8_t>(c));
  }
}

void draw_box(int x, int y, int w, int h, int fg, int bg) {
  set_colors(fg, bg);
  // The window is w + 1 columns by h + 1 rows. The frame fills columns 2 to w, which leaves a
  // blank column on either side.
  console::window(x, y, x + w, y + h);
  console::clear_screen();
  // The top row is a blank, a corner, w - 3 rule glyphs and a corner: w columns in all, so the
  // right corner lines up with column w below.
  const std::string rule = repeated("═"_cp866, w - 3);
  console::write(" "_cp866);
  console::write("╔"_cp866);
  console::write(rule);
  console::write("╗"_cp866);
  console::write("\r\n");
  for (int row = 2; row <= h; ++row) {
    console::write(" ║ "_cp866);
    console::go_to_xy(w, row);
    console::write("║"_cp866);
    console::write("\r\n");
  }
  // The bottom row is the window's last, row h + 1. No line break follows it, as that would scroll
  // the box up.
  console::write(" "_cp866);
  console::write("╚"_cp866);
  console::write(rule);
  console::write("╝"_cp866);
}

bool ask_yes_no(int x, int y, int c1, int c2) {
  bool answer = true;
  for (;;) {
    // The chosen button is drawn c2 on c1 and the other one c1 on c2; both are redrawn on each
    // turn.
    set_colors(answer ? c2 : c1, answer ? c1 : c2);
    write_at(x, y, " ДA "_cp866);
    set_colors(answer ? c1 : c2, answer ? c2 : c1);
    write_at(x + 6, y, " HET "_cp866);
    char key = wait_key();
    // The scan code takes the place of the 0, so an arrow and the letter with the same code are
    // treated alike.
    if (key == 0) key = wait_key();
    if (key == keyboard::enter) return answer;
    if (key == keyboard::escape) return false;
    if (key == keyboard::scan::left || key == keyboard::scan::right) answer = !answer;
  }
}

int choose_line(std::uint8_t& key, int count, int start, int x, int y, int step, int fg, int fg_hi,
                int bg, int bg_hi, bool interactive) {
  key = 0;
  // A step of 0 would put the lines on top of one another.
  if (step == 0) step = 1;
  const auto draw = [&](int line, int text_fg, int text_bg) {
    set_colors(text_fg, text_bg);
    write_at(x, y + (line - 1) * step, menu_line(line));
  };
  for (int line = 1; line <= count; ++line) draw(line, fg, bg);
  int current = start > count ? count : start;
  draw(current, fg_hi, bg_hi);
  if (!interactive) return 0;

  const auto move_to = [&](int line) {
    if (line < 1) line = count;
    if (line > count) line = 1;
    draw(current, fg, bg);
    current = line;
    draw(current, fg_hi, bg_hi);
  };
  for (;;) {
    const char plain = wait_key();
    if (plain == keyboard::escape) return 0;
    if (plain == keyboard::enter) return current;
    if (plain == ' ') {
      move_to(current + 1);
      continue;
    }
    if (plain != 0) continue;
    // The second half of an extended key has to be read even if it is then ignored; left waiting,
    // it would be taken for a plain key on the next turn.
    const auto scan = static_cast<std::uint8_t>(wait_key());
    switch (scan) {
      case keyboard::scan::up: move_to(current - 1); break;
      case keyboard::scan::down: move_to(current + 1); break;
      case keyboard::scan::home:
      case keyboard::scan::page_up: move_to(1); break;
      case keyboard::scan::end:
      case keyboard::scan::page_down: move_to(count); break;
      case keyboard::scan::left: key = left_key; return chose_with_key + current;
      case keyboard::scan::right: key = right_key; return chose_with_key + current;
      default:
        if (scan >= keyboard::scan::f1 && scan <= keyboard::scan::f10 + 2) {
          // Numbers the codes from F1 as 1, so F10 gives 10 and the two codes after it 11 and 12.
          key = static_cast<std::uint8_t>(scan - (keyboard::scan::f1 - 1));
          return chose_with_key + current;
        }
        break;
    }
  }
}

void clear_key_labels() {
  for (int n = 1; n < key_label_count; ++n) key_label(n) = "      ";
  // The tenth label is one shorter because its number takes two columns.
  key_label(key_label_count) = "     ";
}

void draw_key_bar() {
  const int last_row = toolkit().screen_rows;
  whole_screen_window();
  console::text_background(black);
  // Only 79 columns are written: a character in column 80 of the last row would scroll the window.
  write_at(1, last_row, std::string(79, ' '));
  for (int n = 1; n <= key_label_count; ++n) {
    // Keys stand 8 columns apart: key 1 at column 1, key 10 at column 73.
    const int column = 1 + (n - 1) * 8;
    set_colors(white, black);
    write_at(column, last_row, std::to_string(n));
    set_colors(yellow, blue);
    // "10" fills columns 73 and 74, so its label starts at 75 and its five characters end at 79.
    write_at(n == key_label_count ? 75 : column + 1, last_row, key_label(n));
  }
}

}  // namespace file_manager
