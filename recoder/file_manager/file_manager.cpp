/*
 * Runs the panel from entry to exit as nested loops over one call_state: the outer reads the
 * directory and the disk figures, the inner ones draw the panel and obey keys. Commands steer the
 * loops by flags: reread asks for a new listing, redraw only for a new drawing, and finished ends
 * the call. They also leave in remembered the name the cursor is to return to. The shared state
 * supplies the starting directories and takes them back at the end.
 */
#include "recoder/file_manager/file_manager.h"

#include "platform/dos/dos.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "recoder/file_manager/cursor_moves.h"
#include "recoder/file_manager/directory_reading.h"
#include "recoder/file_manager/internal/commands.h"
#include "recoder/file_manager/internal/dir_change.h"
#include "recoder/file_manager/internal/panel_view.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"

namespace file_manager {

namespace {

namespace scan = keyboard::scan;

// "C:\DOCS" gives "DOCS" and a root such as "C:\" gives an empty string. Without a backslash npos
// + 1 wraps to 0 and the whole path comes back.
std::string last_component(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

void set_key_labels() {
  constexpr std::string_view labels[key_label_count] = {" Help ", " Info ", " View ", " Disk ", "Short ",
                                                         " Long ", "MkDir ", "Delete", "SetDir", " Quit"};
  for (int n = 1; n <= key_label_count; ++n) key_label(n) = labels[n - 1];
  if (!shared().viewer_found) key_label(3) = "      ";
}

void set_up(call_state& call) {
  call.cur_dir = shared().browse_dir;
  call.active_copy = shared().active_dir;
  call.drives = enumerate_drives();
  call.remembered = shared().picked_name;
  call.volume_label.clear();
  // The label search below runs in the current directory, so the root comes first: "C:\DOCS" is
  // cut to "C:\". change_dir_guarded then goes on to the starting directory.
  dos::change_dir(call.cur_dir.substr(0, 3));
  // The label of the drive, had it one; the DOS view has none to give.
  dos::search_record label;
  if (dos::find_first("*.*", dos::attribute::volume_label, label) == dos::error::none) call.volume_label = label.name;
  change_dir_guarded(call, call.cur_dir, call.cur_dir);
  // The major version is in the low byte and the minor in the high one: 0x1E03 reads as "PC DOS
  // 3.30".
  const std::uint16_t version = dos::dos_version();
  call.dos_version_text = "PC DOS " + std::to_string(version & 0xFF) + "." + std::to_string(version >> 8);
  shared().panel_color = 3;
}

// A directory the host will not list: said in a box, and the panel goes
// back where it came from (up, if that is where it was) with the cursor on
// the directory that could not be read.
void read_listable_directory(call_state& call) {
  while (read_directory(call) != dos::error::none) {
    show_unreadable_box();
    reset_screen();
    const std::string refused = current_directory();
    call.remembered = last_component(refused);
    // cur_dir still names the directory the user came from, because run_file_manager updates it
    // only after this function returns.
    if (refused != call.cur_dir && dos::change_dir(call.cur_dir) == dos::error::none) continue;
    if (refused.size() <= 3 || dos::change_dir("..") != dos::error::none) {
      call.entries.assign(1, parent_cell());
      call.count = 0;
      // read_directory clears this only when it succeeds. Left set, it would make key_loop quit at
      // once and the outer loop read the same directory again.
      call.reread = false;
      return;
    }
  }
}

// Back in the active directory before the call's end stores the current
// one as browse_dir: after Esc or F10 the next call starts there.
void leave(call_state& call) {
  dos::change_dir(call.active_copy);
  call.file_name.clear();
  call.finished = true;
}

void enter_directory(call_state& call) {
  const panel_entry entry = call.current();
  call.remembered = without_trailing_blanks(system_name(entry));
  if (call.drive_mode) show_drive_note(call.remembered.front());
  const std::string fallback = call.drive_mode ? call.remembered : call.cur_dir;
  const bool changed = change_dir_guarded(call, call.remembered, fallback);
  set_colors(white, black);
  // Where the directory could not be entered the cursor stays on it.
  call.remembered = changed ? std::string() : entry.display;
  call.drive_mode = false;
}

void press_enter(call_state& call) {
  call.reread = true;
  if (!call.drive_mode && call.cur_index == 0) {
    // Three characters mean a root such as "C:\", which has no parent to go to, so the drive
    // selector opens instead.
    if (call.cur_dir.size() == 3) {
      show_drive_note(call.cur_dir.front());
      open_drive_selector(call);
      call.redraw = true;
      return;
    }
    change_dir_guarded(call, "..", call.cur_dir);
    call.remembered = last_component(call.cur_dir);
    return;
  }
  if (call.drive_mode || call.current().directory) return enter_directory(call);
  shared().picked_name = call.current().display;
  call.file_name = picked_path(call.cur_dir, call.current());
  call.finished = true;
}

void key_loop(call_state& call) {
  place_cursor(call);
  while (!call.finished && !call.reread && !call.redraw) {
    // Plain keys and scan codes are one code here: a typed "D" is F10.
    char code = wait_key();
    // Extended keys arrive as 0 followed by their scan code, so a second wait fetches the code.
    if (code == 0) code = wait_key();
    // Left and Right step by a whole column: with 12 rows to a column, Right goes from entry 36 to
    // 48.
    const int c = call.panel.rows_per_col;
    switch (code) {
      case scan::up: move_cursor(call, -1); break;
      case scan::down: move_cursor(call, 1); break;
      case scan::left: move_cursor(call, -c); break;
      case scan::right: move_cursor(call, c); break;
      case scan::home:
      case scan::page_up: move_cursor(call, -call.cur_index); break;
      case scan::end:
      case scan::page_down: move_cursor(call, call.count - call.cur_index); break;
      case scan::f1: show_help(call); break;
      case scan::f2: show_information(call); break;
      case scan::f3: view_entry(call); break;
      case scan::f4: open_drive_selector(call); break;
      case scan::f5: use_short_panel(call); break;
      case scan::f6: use_long_panel(call); break;
      case scan::f7: make_directory(call); break;
      case scan::f8: delete_entry(call); break;
      case scan::f9: set_active_directory(call); break;
      case keyboard::escape:
      case scan::f10: leave(call); break;
      case keyboard::enter: press_enter(call); break;
      default: break;
    }
  }
}

void redraw_loop(call_state& call) {
  do {
    set_colors(white, black);
    set_key_labels();
    draw_key_bar();
    draw_panel(call);
    // Must come before draw_list, since a fresh listing is in search order.
    sort_entries(call);
    draw_list(call, 0);
    key_loop(call);
  } while (call.redraw && !call.finished);
}

}  // namespace

void run_file_manager(std::string& file_name) {
  call_state call;
  // Read before the cursor is hidden: make_directory shows this shape while a name is typed, and
  // the end of the call restores it.
  call.entry_cursor = get_cursor_shape();
  set_up(call);
  set_cursor_shape(hidden_cursor_shape);
  do {
    read_listable_directory(call);
    call.cur_dir = current_directory();
    call.disk_size = dos::disk_size(0);
    call.disk_free = dos::disk_free(0);
    redraw_loop(call);
  } while (call.reread && !call.finished);

  // Stored before the change to the active directory. After a pick the current directory is still
  // the one browsed, and the next call is to start there.
  shared().browse_dir = current_directory();
  dos::change_dir(call.active_copy);
  shared().active_dir = call.active_copy;
  set_colors(white, black);
  whole_screen_window();
  set_cursor_shape(call.entry_cursor);
  console::go_to_xy(1, toolkit().screen_rows - 2);
  file_name = call.file_name;
}

}  // namespace file_manager
