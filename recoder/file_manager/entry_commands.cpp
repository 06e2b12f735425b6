// F3 view, F7 make a directory, F8 delete and F9 set the active directory.
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/names.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "recoder/file_manager/internal/commands.h"
#include "recoder/file_manager/internal/panel_view.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"

namespace file_manager {

namespace {

constexpr std::size_t typed_name_limit = 80;

// A display name centred on column 17 of a 31-wide box.
void centred_name(int row, int fg, const std::string& display) {
  // Padding is cut first, or it would pull the text left: "readme" padded to 12 characters is
  // centred by its own 6 and starts at column 17 - 3 = 14.
  const std::string name = without_trailing_blanks(display);
  text_at(17 - static_cast<int>(name.size() / 2), row, fg, name);
}

// Takes the same place and size as the delete question, so it covers it. Row 6 is left to the
// caller, which adds its own line and waits for a key.
void warning_box(std::string_view line, int line_x) {
  draw_box(24, 8, 31, 6, yellow, red);
  text_at(12, 2, black, "Внимание !"_cp866);
  text_at(line_x, 4, black, line);
}

// Files and directories need different DOS calls. A directory that still has entries is not
// removed, and the false result makes delete_entry show its warning.
bool remove_entry(const panel_entry& entry) {
  const std::string name = system_name(entry);
  return (entry.directory ? dos::remove_dir(name) : dos::erase(name)) == dos::error::none;
}

}  // namespace

void view_entry(call_state& call) {
  // These cases return without raising redraw, so key_loop just waits for the next key.
  if (call.cur_index == 0 || call.drive_mode || !shared().viewer_found) return;
  call.remembered = call.current().display;
  int exit_code = 0;
  // Neither a failed start nor the viewer's exit code is the user's concern.
  dos::exec(shared().viewer_path, {system_name(call.current())}, exit_code);
  reset_screen();
  call.redraw = true;
}

void make_directory(call_state& call) {
  call.remembered = call.current().display;
  if (call.drive_mode) return;
  draw_box(5, 6, 69, 5, black, cyan);
  text_at(23, 2, black, "Создание  диpектоpия"_cp866);
  text_at(17, 3, black, "Введите имя нового диpектоpия :"_cp866);
  set_colors(black, white);
  text_at(4, 5, black, std::string(64, ' '));
  console::go_to_xy(5, 5);
  set_cursor_shape(call.entry_cursor);
  const auto typed = console::read_line(typed_name_limit);
  set_cursor_shape(hidden_cursor_shape);
  // No value means Esc, an empty one a bare Enter. The disk is unchanged either way, so a redraw
  // is enough and remembered still names the old entry.
  if (!typed || typed->empty()) {
    call.redraw = true;
    return;
  }
  const std::string& name = *typed;
  if (dos::make_dir(name) == dos::error::none) {
    // Upper-cased as the listing shows directories, Cyrillic included, so
    // that the cursor lands on the new one.
    call.remembered = dos::names::upper(name);
    call.reread = true;
    return;
  }
  warning_box("Нельзя создать"_cp866, 10);
  text_at(9, 6, black, "новый диpектоpий"_cp866);
  read_key();
  call.redraw = true;
}

void delete_entry(call_state& call) {
  if (call.cur_index == 0 || call.drive_mode) return;
  const panel_entry& entry = call.current();
  draw_box(24, 8, 31, 6, cyan, black);
  text_at(8, 2, light_red, "Вы хотите  "_cp866);
  console::text_color(yellow);
  console::write("УДАЛИТЬ"_cp866);
  centred_name(3, light_red, entry.display);
  text_at(10, 4, light_red, "Все пpавильно?"_cp866);
  if (ask_yes_no(11, 6, light_red, black)) {
    if (remove_entry(entry)) {
      // Chosen while the old count still holds. With 3 entries, deleting 2 moves on to 3 and
      // deleting 3 moves back to 2; a sole entry gives 0, the parent cell.
      const int neighbour = call.cur_index < call.count ? call.cur_index + 1 : call.cur_index - 1;
      call.remembered = call.entries[static_cast<std::size_t>(neighbour)].display;
      --call.count;
      call.reread = true;
      return;
    }
    warning_box("Нельзя удалить"_cp866, 10);
    centred_name(6, black, entry.display);
    read_key();
  }
  call.remembered = call.current().display;
  call.redraw = true;
}

// Takes the directory being browsed, not the entry under the cursor. Only the call's copy changes
// here; leave goes to it and run_file_manager stores it for later calls.
void set_active_directory(call_state& call) {
  if (call.drive_mode) return;
  draw_box(24, 8, 31, 6, cyan, black);
  text_at(7, 2, light_red, "Вы избpали активным"_cp866);
  text_at(9, 3, light_red, "этот диpектоpий."_cp866);
  text_at(9, 4, light_red, "Все  пpавильно ?"_cp866);
  if (ask_yes_no(11, 6, light_red, black)) call.active_copy = current_directory();
  call.redraw = true;
}

}  // namespace file_manager
