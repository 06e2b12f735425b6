// The variables the screen toolkit shares with the file manager and the
// recoder: the screen's rows, the last key read, the cursor shape found at
// start-up, the function-key bar's labels and the lines a vertical menu
// offers. One object, so that a test can start the program afresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace file_manager {

inline constexpr int key_label_count = 10;
inline constexpr int menu_line_count = 24;

struct toolkit_state {
  int screen_rows = 25;
  char last_key = 0;   // the last key read_key read
  char last_scan = 0;  // its scan code when last_key is 0
  std::uint16_t saved_cursor = 0;
  std::array<std::string, key_label_count> key_labels;  // entry n - 1: key Fn
  std::array<std::string, menu_line_count> menu_lines;  // entry n - 1: line n
};

toolkit_state& toolkit();

// Label of key Fn and menu line n, both numbered from 1 as the screens
// number them.
std::string& key_label(int n);
std::string& menu_line(int n);

// The module's start-up: the cursor shape as found is kept, every menu line
// is one blank, the labels are cleared.
void init_screen_toolkit();

}  // namespace file_manager
