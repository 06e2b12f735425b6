/*
 * Keeps the highlighted cell's screen position and its entry, cur_index, in step while the list
 * scrolls. The start of the page is not stored: a scroll works it out from the entry and the
 * cursor's row. place_cursor has to set the position first, because move_cursor begins by drawing
 * the old cell plain.
 */
#include "recoder/file_manager/cursor_moves.h"

#include <algorithm>

#include "recoder/file_manager/internal/panel_view.h"

namespace file_manager {

int remembered_index(const call_state& call) {
  if (call.remembered.empty()) return 0;
  const std::string form = display_form(call.remembered);
  for (int i = 0; i <= call.count; ++i)
    if (shows(call.entries[static_cast<std::size_t>(i)].display, form)) return i;
  return 0;
}

void place_cursor(call_state& call) {
  call.reread = call.redraw = false;
  call.cur_index = remembered_index(call);
  // An entry beyond the first page is shown one cell above the page's end.
  const int last_fit = call.panel.last_fit;
  int k = call.cur_index;
  // In the short panel entry 60 gets cell 46 of 0..47, and the list starts at entry 14.
  if (call.cur_index > last_fit) {
    k = last_fit - 1;
    draw_list(call, call.cur_index - k);
  }
  call.cursor_x = cell_x(call, k);
  call.cursor_y = cell_y(call, k);
  draw_cell(call, call.cursor_x, call.cursor_y, call.cur_index, true);
}

// The sums below hold for a step of one entry or one column, or a jump past either end.
void move_cursor(call_state& call, int m) {
  const int c = call.panel.rows_per_col;
  const int max_row = call.panel.max_row;
  const int n = call.count;
  int& x = call.cursor_x;
  int& y = call.cursor_y;
  draw_cell(call, x, y, call.cur_index, false);

  const int old = call.cur_index;
  const int t = old + m;
  int dx = 0, dy = 0;
  if (t < 0 || (t == 0 && m < -c)) {
    call.cur_index = 0;
    x = first_cell_x;
    y = first_cell_y;
    draw_list(call, 0);
  } else if (t < n) {
    call.cur_index = t;
    dx = column_step * (m / c);
    dy = m % c;
  } else {
    // Only the d entries left are moved over. In the short panel, d = 17 from row 10 is one column
    // and 5 rows; that passes row 13, so the cursor lands two columns right on row 3.
    call.cur_index = n;
    const int d = n - old;
    dy = d % c;
    dx = column_step * (d / c);
    if (y + dy > max_row) {
      dx += column_step;
      dy = y + d % c - max_row - 1;
      y = first_cell_y;
    }
  }

  // Past the bottom of a column to the top of the next, and back.
  if (y + dy > max_row) {
    dy = first_cell_y - y;
    dx = column_step;
  } else if (y + dy < first_cell_y) {
    dy = max_row - y;
    dx = -column_step;
  }

  // Left of the first column: the page starts earlier.
  if (x + dx < first_cell_x - 1) {
    // The start that keeps the cursor's row. Entry 5 on row 10 would need start -3, so the list
    // starts at 0 and the cursor goes to row 7.
    const int s = std::max(0, call.cur_index - (y - first_cell_y));
    draw_list(call, s);
    if (s > 0) {
      dx = dy = 0;
    } else {
      dy = call.cur_index - y + first_cell_y;
      dx = first_cell_x - x;
    }
  }

  // Right of the last column: the page starts later.
  constexpr int last_column_x = first_cell_x + 3 * column_step;
  if (x + dx > last_column_x + 1) {
    if (x == last_column_x) {
      // The cursor stays and the list moves under it.
      draw_list(call, call.cur_index - 3 * c - (y - first_cell_y));
      dx = dy = 0;
    } else {
      call.cur_index = n;
      // Puts the last entry in the last cell: for n = 100 and last_fit = 47 the page starts at 53.
      draw_list(call, std::max(0, n - call.panel.last_fit));
      dx = last_column_x - x;
      dy = max_row - y;
    }
  }

  x += dx;
  y += dy;
  draw_cell(call, x, y, call.cur_index, true);
}

}  // namespace file_manager
