// The recoder's one full screen: title, menu bar of five items, the status
// area with file, mode and preview, the hint row and the key bar. It is
// redrawn piece by piece: the boxes drawn over it stay until a piece is
// drawn again.
#pragma once

namespace recoder {

inline constexpr int menu_item_count = 5;
inline constexpr int file_item = 1, edit_item = 2, run_item = 3, code_item = 4, exit_item = 5;

void draw_title();
// Captions of an item in fg on bg; with show_hint its hint goes to the hint row.
void draw_menu_item(int item, int fg, int bg, bool show_hint);
// prev_menu_item back to normal, menu_item highlighted with its hint.
void draw_menu_bar();
// The key bar for the current state and every item in normal colours.
void draw_menu_and_keys();
void draw_hint_row();
void draw_status_area();

}  // namespace recoder
