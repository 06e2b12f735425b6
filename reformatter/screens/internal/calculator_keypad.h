// The calculator's picture: a pocket calculator of 24 by 15 cells with its
// display, twenty keys, their shadows and labels, and a shadow of its own on
// the screen below and to the right.
#pragma once

namespace reformatter {

inline constexpr int keypad_left = 6, keypad_top = 5, keypad_right = 29, keypad_bottom = 19;

// Where the calculator writes its state: the sign, the fifteen cells of the
// number (right-aligned up to the last one) and the pending operation.
inline constexpr int display_row = 7, sign_column = 9, number_left = 11, number_right = 25;
inline constexpr int operation_row = 6, operation_column = 26;

// Draws the keypad with "0" on its display and no operation, then darkens
// the attributes of the cells its shadow falls on.
void draw_keypad();

}  // namespace reformatter
