#include "reformatter/screens/internal/curtain_effects.h"

#include <cmath>
#include <numbers>

#include "platform/screen/clock.h"
#include "platform/screen/video.h"
#include "reformatter/screens/internal/screen_cells.h"

namespace reformatter {

namespace {

constexpr int last_column = video::columns, last_row = video::rows;
constexpr int middle_row = (last_row + 1) / 2;

void reveal(int column, int row) {
  if (column < 1 || column > last_column || row < 1 || row > last_row) return;
  video::memory().copy(video::cell_offset(visible_page, column, row),
                       video::cell_offset(spare_page, column, row), 2);
}

void pause() { dos_clock::delay(1); }

void wipe_column(int column) {
  for (int row = 1; row <= last_row; ++row) {
    reveal(column, row);
    pause();
  }
}

// Top and bottom rows close in on the middle one.
void close_in_rows(bool pausing) {
  for (int y = 1; y <= middle_row; ++y)
    for (int x = 1; x <= last_column; ++x) {
      reveal(x, y);
      reveal(x, last_row + 1 - y);
      if (pausing) pause();
    }
}

void close_in_columns() {
  for (int x = 1; x <= last_column / 2; ++x)
    for (int y = 1; y <= last_row; ++y) {
      reveal(x, y);
      reveal(last_column + 1 - x, y);
      pause();
    }
}

void corner_wedges() {
  for (int y = 1; y <= middle_row; ++y)
    for (int x = 1; x <= 3 * y; ++x) {
      reveal(x, y);
      reveal(last_column + 1 - x, y);
      reveal(x, last_row + 1 - y);
      reveal(last_column + 1 - x, last_row + 1 - y);
      pause();
    }
}

struct cell {
  int column;
  int row;
};

// The ellipses are twice as wide as the radius and far flatter than tall,
// so that on 80x25 they look round.
cell ellipse_point(double radius, double angle) {
  return {static_cast<int>(std::lround(2 * radius * std::sin(angle) + 41)),
          static_cast<int>(std::lround(0.4 * radius * std::cos(angle) + 13))};
}

// Growing ellipses run off the screen; their lost points pile up in the
// middle instead.
cell clamp_growing(cell c) {
  if (c.column < 1 || c.column > last_column) c.column = 40;
  if (c.row < 1) c.row = 13;
  if (c.row > last_row) c.row = 12;
  return c;
}

cell clamp_shrinking(cell c) {
  if (c.column < 2) c.column = 2;
  if (c.column > last_column) c.column = last_column - 1;
  if (c.row < 2) c.row = 2;
  if (c.row > last_row) c.row = last_row - 1;
  return c;
}

void stamp(cell c) {
  reveal(c.column, c.row);
  reveal(c.column - 1, c.row);
  reveal(c.column + 1, c.row);
  reveal(c.column - 1, c.row - 1);
  reveal(c.column + 1, c.row - 1);
  reveal(c.column, c.row + 1);
}

template <typename Clamp>
void stamp_ellipse(double radius, Clamp clamp) {
  for (double angle = 0; angle < 2 * std::numbers::pi; angle += 0.07)
    stamp(clamp(ellipse_point(radius, angle)));
}

void growing_ellipses() {
  for (double radius = 2; radius < 35; radius += radius < 15 ? 0.4 : 0.8)
    stamp_ellipse(radius, clamp_growing);
}

void shrinking_ellipses() {
  for (double radius = 35; radius > 2; radius -= radius >= 15 ? 0.8 : 0.4)
    stamp_ellipse(radius, clamp_shrinking);
}

void scattered_cells(std::mt19937& random) {
  // Column 0 and row 0 can come up; they are off the screen and skipped.
  std::uniform_int_distribution<int> column(0, last_column), row(0, last_row);
  for (int i = 0; i < 4000; ++i) {
    const int x = column(random);
    reveal(x, row(random));
    pause();
  }
}

}  // namespace

void reveal_with_effect(int effect, std::mt19937& random) {
  switch (effect) {
    case 0:
      for (int x = 1; x <= last_column; ++x) wipe_column(x);
      return;
    case 1: close_in_rows(true); return;
    case 2: close_in_columns(); return;
    case 3:
      for (int x = last_column; x >= 1; --x) wipe_column(x);
      return;
    case 4: corner_wedges(); break;
    case 5: growing_ellipses(); break;
    case 6: shrinking_ellipses(); break;
    case 7: scattered_cells(random); break;
    default: break;
  }
  // The effects above leave gaps; this pass fills them.
  close_in_rows(false);
}

}  // namespace reformatter
