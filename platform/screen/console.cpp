// The run-time library's console output and line input over screen memory.
// The console's cursor is the hardware cursor, as on the PC, so direct
// cursor moves and console writes agree.
#include "platform/screen/console.h"

#include "platform/screen/backend.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"

namespace console {
namespace {

// The edges are screen coordinates counted from 1, and both corners belong to the window. The
// cursor is not kept here: where_x and where_y work it out from the hardware cursor.
struct window_state {
  int left = 1, top = 1, right = video::columns, bottom = video::rows;
  std::uint8_t attr = 0x07;
};
window_state state;

int width() { return state.right - state.left + 1; }
int height() { return state.bottom - state.top + 1; }

// Columns are screen columns, not window ones, and both ends are filled: 11 to 15 blanks five
// cells.
void fill_row(int row, int from_column, int to_column) {
  video::memory().fill_cells(video::cell_offset(0, from_column, row),
                             static_cast<std::size_t>(to_column - from_column + 1), ' ', state.attr);
}

void scroll_window_up() {
  auto& screen = video::memory();
  // Rows move from the top down, so each is copied before the next step overwrites it. A cell is
  // two bytes, hence the doubled width. In a window one row high nothing is copied and the row is
  // just blanked.
  for (int row = state.top; row < state.bottom; ++row)
    screen.copy(video::cell_offset(0, state.left, row), video::cell_offset(0, state.left, row + 1),
                static_cast<std::size_t>(width()) * 2);
  fill_row(state.bottom, state.left, state.right);
}

void place(int x, int y) { video::set_cursor(state.left + x - 1, state.top + y - 1); }

void line_feed(int x) {
  int y = where_y() + 1;
  // In a window two rows high with the cursor on row 2, y becomes 3, the contents move up and y
  // returns to 2.
  if (y > height()) {
    scroll_window_up();
    y = height();
  }
  place(x, y);
}

}  // namespace

void window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > video::columns || bottom > video::rows || left > right ||
      top > bottom)
    return;
  state.left = left;
  state.top = top;
  state.right = right;
  state.bottom = bottom;
  place(1, 1);
}
int window_left() { return state.left; }
int window_top() { return state.top; }
int window_right() { return state.right; }
int window_bottom() { return state.bottom; }

void clear_screen() {
  for (int row = state.top; row <= state.bottom; ++row) fill_row(row, state.left, state.right);
  place(1, 1);
}

void clear_to_eol() { fill_row(video::cursor_row(), video::cursor_column(), state.right); }

void go_to_xy(int x, int y) {
  if (x < 1 || y < 1 || x > width() || y > height()) return;
  place(x, y);
}
int where_x() { return video::cursor_column() - state.left + 1; }
int where_y() { return video::cursor_row() - state.top + 1; }

void text_color(int color) {
  // Colour 17 gives 0x81, colour 1 with the blink bit. The mask 0x70 below keeps just the
  // background, so a later colour up to 15 turns blinking off again.
  const int value = color > 15 ? (color & 0x0F) | 0x80 : color & 0x8F;
  state.attr = static_cast<std::uint8_t>((state.attr & 0x70) | value);
}
void text_background(int color) {
  state.attr = static_cast<std::uint8_t>((state.attr & 0x8F) | ((color & 0x07) << 4));
}
std::uint8_t text_attr() { return state.attr; }
void set_text_attr(std::uint8_t attribute) { state.attr = attribute; }

void write_char(char c) {
  switch (c) {
    case '\r':
      place(1, where_y());
      return;
    case '\n':
      line_feed(where_x());
      return;
    case '\b':
      // Only the cursor moves; the character stays on screen until something is written over it.
      if (where_x() > 1) place(where_x() - 1, where_y());
      return;
    case '\a':
      platform::active_backend().beep();
      return;
    default:
      break;
  }
  const std::size_t offset = video::cell_offset(0, video::cursor_column(), video::cursor_row());
  video::memory().put(offset, static_cast<std::uint8_t>(c));
  video::memory().put(offset + 1, state.attr);
  // The cursor leaves the last column at once, not at the next character, so filling the window's
  // bottom-right cell scrolls it.
  if (where_x() < width())
    place(where_x() + 1, where_y());
  else
    line_feed(1);
}

void write(std::string_view text) {
  for (const char c : text) write_char(c);
}

void write_line(std::string_view text) {
  write(text);
  write("\r\n");
}

std::optional<std::string> read_line(std::size_t max_length) {
  std::string line;
  for (;;) {
    const char c = keyboard::read_key();
    if (c == 0) {
      // The scan code has to be read here too, or the next round would take it for a typed
      // character.
      keyboard::read_key();  // an extended key has no place in a line
    } else if (c == keyboard::enter) {
      write("\r\n");
      return line;
    } else if (c == keyboard::escape) {
      return std::nullopt;
    } else if (c == keyboard::backspace) {
      if (!line.empty()) {
        line.pop_back();
        // Step back, blank the cell, step back again, since a backspace alone erases nothing.
        write("\b \b");
      }
    } else if (static_cast<unsigned char>(c) >= 0x20 && line.size() < max_length) {
      // The test above goes through unsigned char because CP866 letters from 0x80 up would be
      // negative in a signed char. Once the line is full, characters are dropped without echo,
      // while Enter, Esc and Backspace still work.
      line += c;
      write_char(c);
    }
  }
}

// The screen contents and the cursor are left as they are.
void reset() { state = window_state{}; }

}  // namespace console
