// F1, the help screen, and F2, what the system says of the current entry.
#include <cstdio>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/host_access.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "recoder/file_manager/internal/commands.h"
#include "recoder/file_manager/internal/panel_view.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"

namespace file_manager {

namespace {

// Pads but never cuts: 7 gives "07" and 123 gives "123". The buffer has room for any 32-bit int
// with its sign.
std::string two_digits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The stamp of the search, to the second where the host still knows it.
// The fields are printed as numbers, so nothing is indexed by them.
dos::change_stamp stamp_of(const std::string& name, std::uint32_t packed) {
  dos::change_stamp stamp;
  if (dos::change_time(name, stamp) == dos::error::none) return stamp;
  return dos::unpacked_stamp(packed);
}

// Day first and the year in full: 5 March 1997 gives "05/03/1997".
std::string date_text(const dos::change_stamp& s) {
  return two_digits(s.day) + "/" + two_digits(s.month) + "/" + std::to_string(s.year);
}

std::string time_text(const dos::change_stamp& s) {
  return two_digits(s.hour) + ":" + two_digits(s.minute) + ":" + two_digits(s.second);
}

}  // namespace

void show_help(call_state& call) {
  call.remembered = call.current().display;
  whole_screen_window();
  // Text positions count from the box's corner, not the screen's: the title at column 23, row 3 of
  // a box at 3, 3 stands at screen column 25, row 5.
  draw_box(3, 3, 74, 20, yellow, blue);
  text_at(16, 2, yellow, "Russian plain-text suite, 1993-97 and 1990");
  text_at(23, 3, yellow, "Lumen Deck ver 4.0");
  text_at(6, 5, yellow, "Активный Диpектоpий "_cp866);
  // The call's copy, not the shared value, so a directory just set with F9 shows here before the
  // call has ended.
  text_at(6, 6, white, call.active_copy);
  text_at(6, 7, yellow, "Текущий Диpектоpий "_cp866);
  text_at(6, 8, white, call.cur_dir);
  text_at(9, 9, yellow, "F1 (Help)   -  показ того, что вы сейчас видите"_cp866);
  text_at(9, 10, yellow, "F2 (Info)   -  выдача на экpан инфоpмации о файле"_cp866);
  text_at(23, 11, yellow, "(атpибуты файла, pазмеp, дата и вpемя создания)"_cp866);
  text_at(9, 12, yellow, "F3 (View)   -  пpосмотp файла в pазличных фоpматах"_cp866);
  text_at(9, 13, yellow, "F4 (Disk)   -  вызов  Меню  Дисков"_cp866);
  text_at(9, 14, yellow, "F5 (Short)  -  экpан - 17 стpок"_cp866);
  text_at(9, 15, yellow, "F6 (Long)   -  экpан - 24 стpоки"_cp866);
  text_at(9, 16, yellow, "F7 (MkDir)  -  создание нового диpектоpия"_cp866);
  text_at(9, 17, yellow, "F8 (Delete) -  уничтожение файла или диpектopия"_cp866);
  text_at(9, 18, yellow, "F9 (SetDir) -  выбоp текущего диpектоpия в качестве активного"_cp866);
  text_at(9, 19, yellow, "F10 или ESC -  выход из  Lumen Deck 4.0"_cp866);
  read_key();
  // The box had narrowed the window; the panel is drawn in whole-screen coordinates, so the window
  // is widened before the redraw.
  whole_screen_window();
  call.redraw = true;
}

void show_information(call_state& call) {
  // The parent cell and the drives are not entries of the listing, so there is nothing to look up
  // for them.
  if (call.cur_index == 0 || call.drive_mode) return;
  whole_screen_window();
  // The background gives way to light grey when the panel itself is cyan, so that the box stands
  // out from it.
  draw_box(31, 2, 21, 15, red, shared().panel_color == cyan ? light_grey : cyan);
  text_at(10, 1, blue, "Info");
  call.remembered = call.current().display;
  dos::search_record found;
  // The entry is searched for again by its DOS name, so attributes, size and time are those of
  // this moment rather than of the listing.
  if (dos::find_first(system_name(call.current()), dos::attribute::any_file, found) == dos::error::none) {
    // Centred on column 12: "OLD.TXT" has 7 characters, 7 / 2 is 3, and the name starts at column
    // 9.
    text_at(12 - static_cast<int>(found.name.size() / 2), 2, black, found.name);
    static constexpr struct {
      std::string_view label;
      std::uint8_t bit;
    } bits[] = {{"Directory    ", dos::attribute::directory}, {"ReadOnly     ", dos::attribute::read_only},
                {"Hidden       ", dos::attribute::hidden},    {"SysFile      ", dos::attribute::system},
                {"Archive      ", dos::attribute::archive},   {"VolumeID     ", dos::attribute::volume_label}};
    // Six flags fill rows 4 to 9, which leaves row 10 blank above the size. The labels are padded
    // to one width so that On and Off line up; a new flag would need the rows below moved.
    int row = 4;
    for (const auto& b : bits)
      text_at(4, row++, black, std::string(b.label) + ((found.attr & b.bit) ? "On" : "Off"));
    text_at(4, 11, black, "Size     " + std::to_string(found.size));
    const dos::change_stamp stamp = stamp_of(system_name(call.current()), found.time);
    text_at(4, 12, black, "Date  " + date_text(stamp));
    text_at(4, 13, black, "Time   " + time_text(stamp));
  } else {
    // Gone since the listing was read.
    text_at(4, 2, black, call.current().display);
    text_at(4, 4, black, "Файла больше нет"_cp866);
  }
  // Both outcomes end here, so the box stays up until a key is pressed even when the entry is
  // gone.
  text_at(5, 15, blue, "Press any  key");
  read_key();
  whole_screen_window();
  call.redraw = true;
}

}  // namespace file_manager
