#include "recoder/app/recoder_program.h"

#include <array>
#include <new>

#include "platform/screen/backend.h"
#include "platform/screen/console.h"
#include "platform/screen/video.h"
#include "recoder/app/internal/main_loop.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"
#include "recoder/core/tables.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"
#include "recoder/screens/fresh_start.h"
#include "recoder/screens/menu_screen.h"
#include "recoder/screens/menu_texts.h"
#include "recoder/screens/message_boxes.h"
#include "recoder/screens/preview.h"
#include "recoder/screens/text_loading.h"
#include "recoder/screens/viewer_search.h"

namespace recoder {
namespace {

using console::light_grey, console::black;

// The BIOS keeps rows less one; only the text modes' row counts are believed.
int rows_from_bios(std::uint8_t rows_less_one) {
  constexpr std::array<int, 6> known{24, 29, 32, 42, 49, 59};
  for (const int r : known)
    if (rows_less_one == r) return r + 1;
  return 25;
}

void leave_to_shell() {
  close_all_slots();
  free_slot_buffers();
  const int rows = file_manager::toolkit().screen_rows;
  file_manager::set_cursor_shape(file_manager::toolkit().saved_cursor);
  file_manager::whole_screen_window();
  file_manager::set_colors(light_grey, black);
  console::go_to_xy(1, rows - 1);
  console::write(" ");
  console::go_to_xy(1, rows - 2);
}

// Everything up to the buffers; false when memory is too short for it.
// The terminal's drawing thread is memory the program runs on too.
bool start_up() {
  // The cursor shape the toolkit keeps is the user's, found before mode 3.
  reset_recoder();
  video::set_mode3();
  file_manager::toolkit().screen_rows = rows_from_bios(video::bios_rows_byte());
  find_viewer();

  draw_title();
  state().hint_line.clear();
  draw_hint_row();
  draw_menu_and_keys();
  return platform::active_backend().started_whole() && reserve_slot_buffers();
}

}  // namespace

int run_recoder(const std::vector<std::string>& arguments) {
  bool started = false;
  try {
    started = start_up();
  } catch (const std::bad_alloc&) {
    // Said in the same box as buffers that cannot be had; memory short
    // later on is the run-time's error (run_program).
  }
  if (!started) {
    show_failure(failure{failure_box::no_memory});
    leave_to_shell();
    return 0;
  }

  program_state& s = state();
  s.menu_item = s.prev_menu_item = file_item;
  draw_title();
  draw_menu_and_keys();
  draw_status_area();
  s.hint_line = press_any_key;
  draw_hint_row();

  // With a file the program comes up with the code-mode menu open over it.
  bool loaded = false;
  if (!arguments.empty()) {
    s.text_name = arguments.front();
    loaded = load_text_file(s.text_name);
  }
  if (loaded) {
    s.menu_item = s.prev_menu_item = code_item;
    // The key bar drawn before the load lacks the preview's keys.
    draw_menu_and_keys();
    draw_status_area();
    pull_down_step();
  } else {
    draw_title();
    draw_menu_and_keys();
    draw_status_area();
  }
  run_main_loop();
  leave_to_shell();
  return 0;
}

}  // namespace recoder
