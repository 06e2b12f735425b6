/*
 * Changes the current directory and talks to the user when that fails. A path not found or an
 * access denied ends the attempt with a box. Any other error is treated as a drive that is not
 * ready: the user names a drive, and its root is tried next, for as long as such errors come back.
 */
#include "recoder/file_manager/internal/dir_change.h"

#include "platform/dos/dos.h"
#include "platform/dos/names.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "recoder/file_manager/internal/panel_view.h"
#include "recoder/file_manager/screen_toolkit.h"

namespace file_manager {

namespace {

void show_path_not_found_box() {
  draw_box(24, 8, 31, 3, yellow, red);
  text_at(12, 2, black, "Внимание !"_cp866);
  text_at(8, 3, black, "Путь слишком длинный"_cp866);
  read_key();
}

// The letter of the drive to try instead: Enter keeps the one offered.
char ask_for_drive(char offered) {
  draw_box(22, 4, 34, 4, yellow, red);
  text_at(12, 2, black, "Диск не готов !"_cp866);
  text_at(5, 3, black, "Нажми ENTER для пpодолжения"_cp866);
  text_at(6, 4, black, "или укажи дpугой диск : "_cp866);
  offered = dos::names::upper(offered);
  set_colors(black, light_grey);
  write_glyphs(std::string_view(&offered, 1));
  for (;;) {
    // Set again on each round, so the cursor waits at the same cell after an ignored key.
    console::go_to_xy(31, 4);
    const char key = wait_key();
    if (key == keyboard::enter) return offered;
    if (key >= 0x41 && key <= 0x7A) {
      write_glyphs(std::string_view(&key, 1));
      return key;
    }
    // An extended key arrives as 0 and then a scan code. The code is swallowed here, or the up
    // arrow's 0x48 would be taken for drive H.
    if (key == 0) wait_key();
  }
}

}  // namespace

void show_unreadable_box() {
  draw_box(24, 8, 31, 3, yellow, red);
  text_at(12, 2, black, "Внимание !"_cp866);
  text_at(5, 3, black, "Нет доступа к диpектоpию"_cp866);
  read_key();
}

// The result is also true when the root of a drive the user chose was entered in place of new_dir.
// Of fallback only the first letter is used, as the drive to offer.
bool change_dir_guarded(call_state& call, std::string new_dir, std::string fallback) {
  bool changed = true;
  for (;;) {
    const int error = dos::change_dir(new_dir);
    if (error == dos::error::none) break;
    if (error == dos::error::path_not_found || error == dos::error::access_denied) {
      if (error == dos::error::path_not_found)
        show_path_not_found_box();
      else
        show_unreadable_box();
      call.reread = true;
      reset_screen();
      changed = false;
      break;
    }
    const char letter = ask_for_drive(fallback.empty() ? 'C' : fallback.front());
    // The letter A gives A:\, the next path to try and, if that drive is not ready either, the
    // next letter offered.
    fallback = std::string{letter, ':', '\\'};
    reset_screen();
    show_drive_note(letter);
    new_dir = fallback;
  }
  whole_screen_window();
  return changed;
}

// Only draws and reads no key: change_dir_guarded makes its next attempt with this note on the
// screen.
void show_drive_note(char letter) {
  whole_screen_window();
  set_colors(light_red, black);
  console::clear_screen();
  const std::string x(1, dos::names::upper(letter));
  text_at(29, 9, light_red, "Если диск "_cp866);
  write_glyphs(x);
  write_glyphs(" не готов,"_cp866);
  text_at(25, 10, light_red, "вставь дискетку в дисковод "_cp866);
  write_glyphs(x);
  text_at(29, 11, light_red, "и нажми любую кнопку"_cp866);
}

}  // namespace file_manager
