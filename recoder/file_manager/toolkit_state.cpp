/*
 * Owns the screen toolkit's single state object and restores its start-up values.
 */
#include "recoder/file_manager/toolkit_state.h"

#include "recoder/file_manager/screen_toolkit.h"

namespace file_manager {

toolkit_state& toolkit() {
  static toolkit_state state;
  return state;
}

// For n = 0 the index wraps to a huge value, so at() throws.
std::string& key_label(int n) { return toolkit().key_labels.at(static_cast<std::size_t>(n - 1)); }
std::string& menu_line(int n) { return toolkit().menu_lines.at(static_cast<std::size_t>(n - 1)); }

void init_screen_toolkit() {
  toolkit() = toolkit_state{};
  toolkit().saved_cursor = get_cursor_shape();
  toolkit().menu_lines.fill(" ");
  clear_key_labels();
}

}  // namespace file_manager
