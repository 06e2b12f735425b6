// The catalogue of boxes the recoder shows, at their places and colours.
#include "recoder/screens/message_boxes.h"

#include <string>
#include <string_view>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "recoder/core/text_file.h"
#include "recoder/file_manager/screen_toolkit.h"

namespace recoder {
namespace {

using console::white, console::red, console::light_grey;

// A box's place and size in the order draw_box takes them, and its background: red for trouble,
// light grey for notices and counts.
struct box_place {
  int x, y, w, h, bg;
};

constexpr box_place not_found_box{25, 8, 29, 6, red};
constexpr box_place file_trouble_box{25, 8, 29, 8, red};
constexpr box_place rename_box{23, 8, 33, 8, red};
constexpr box_place write_error_box{25, 8, 30, 6, red};
constexpr box_place low_space_box{23, 8, 34, 6, red};
constexpr box_place table_error_box{25, 8, 30, 6, red};
constexpr box_place no_memory_box{26, 9, 29, 6, red};
// Shared by the reading, working, done, fixes and nothing-to-do boxes, so each of them covers the
// one shown before it.
constexpr box_place notice_box{26, 8, 27, 6, light_grey};
constexpr box_place counts_box{25, 8, 30, 6, light_grey};

// A text put into a box runs at most to the column before the frame on the
// right, so that a long name neither breaks the frame nor scrolls the box.
class open_box {
 public:
  // Constructing the object draws the box at once; the width is kept to cut the texts.
  explicit open_box(const box_place& place) : width_(place.w) {
    file_manager::draw_box(place.x, place.y, place.w, place.h, white, place.bg);
  }
  open_box& put(int column, int row, std::string_view text) {
    console::go_to_xy(column, row);
    // In a box 29 wide, a text at column 7 gets 22 characters, columns 7 to 28. A label of 6
    // leaves 16 for the name.
    file_manager::write_glyphs(text.substr(0, room(column)));
    return *this;
  }
  // Text followed by more text, such as a label and a name.
  open_box& put(int column, int row, std::string_view label, std::string_view value) {
    // The joined string is a temporary that lives until the inner put has written it, so no view
    // of it outlasts the call.
    return put(column, row, std::string(label) + std::string(value));
  }
  // Back to the whole screen; then the key, when the box waits for one.
  void close(bool wait_for_key) {
    // Only the window is reset; the box stays on the screen until something is drawn over it.
    file_manager::whole_screen_window();
    if (wait_for_key) file_manager::read_key();
  }

 private:
  // A column at or past the width gives 0, as a negative difference would turn into a huge count
  // and switch the cutting off.
  std::size_t room(int column) const {
    return column < width_ ? static_cast<std::size_t>(width_ - column) : 0;
  }
  int width_;
};

// Joins just the name and extension parts, so that a directory takes no room in the box.
std::string name_of(std::string_view path) {
  const name_parts parts = split_name(path);
  return parts.name + parts.ext;
}

std::string number(std::int64_t n) { return std::to_string(n); }

void show_not_found(std::string_view path) {
  open_box(not_found_box).put(7, 3, "ФAЙЛ  "_cp866, name_of(path)).put(6, 5, "HE HAЙДEH (ИЛИ ПУCT)"_cp866).close(true);
}

// Serves both the file that cannot be opened and the one that cannot be deleted; first_line tells
// them apart.
void show_file_trouble(std::string_view first_line, std::string_view path) {
  open_box(file_trouble_box)
      .put(6, 3, first_line)
      .put(6, 5, "С ИМЕНЕМ "_cp866, name_of(path))
      .put(10, 7, "пpимите меpы"_cp866)
      .close(true);
}

void show_cannot_rename(std::string_view old_path, std::string_view new_path) {
  open_box(rename_box)
      .put(5, 3, "НЕ МОГУ ПЕРЕИМЕНОВАЕТЬ ФАЙЛ"_cp866)
      .put(7, 5, "С ИМЕНЕМ "_cp866, name_of(old_path))
      .put(10, 7, "B  "_cp866, name_of(new_path))
      .close(true);
}

void show_write_error(std::int64_t code) {
  open_box(write_error_box).put(7, 3, " ОШИБКА ПРИ ЗАПИСИ "_cp866).put(7, 5, "    НА ДИСК N "_cp866, number(code)).close(true);
}

// The refusal and the warning differ in this second line alone: both are red and wait for a key.
void show_low_space(std::string_view second_line) {
  open_box(low_space_box).put(9, 3, "МАЛО МЕСТА НА ДИСКЕ"_cp866).put(5, 5, second_line).close(true);
}

void show_table_error(std::string_view path, std::int64_t line) {
  open_box(table_error_box).put(7, 3, "В ФАЙЛЕ  "_cp866, name_of(path)).put(4, 5, "   ОШИБКА В СТРОКЕ "_cp866, number(line)).close(true);
}

void show_no_memory() {
  open_box(no_memory_box).put(8, 3, "HE MOГУ PAБOTATЬ"_cp866).put(10, 5, "MAЛO  ПAMЯTИ"_cp866).close(true);
}

// Does not wait itself; show_failure reads the key after it.
void show_nothing_to_do() { open_box(notice_box).put(5, 4, " Не вижу pаботы, шеф"_cp866).close(false); }

constexpr std::string_view please_wait = "Ж д и"_cp866;
constexpr std::string_view done_text = "C Д E Л A H O"_cp866;

}  // namespace

void show_failure(const failure& trouble) {
  // There is no default, so a failure_box value added without a case here would show nothing.
  switch (trouble.box) {
    case failure_box::not_found: show_not_found(trouble.path); return;
    case failure_box::cannot_open: show_file_trouble("НЕ МОГУ ОТКРЫТЬ ФАЙЛ"_cp866, trouble.path); return;
    case failure_box::cannot_delete: show_file_trouble("НЕ МОГУ УДAЛИТЬ ФАЙЛ"_cp866, trouble.path); return;
    case failure_box::cannot_rename: show_cannot_rename(trouble.path, trouble.new_path); return;
    case failure_box::write_error: show_write_error(trouble.number); return;
    case failure_box::low_space_refused: show_low_space("Освободите хотя бы еще 100k"_cp866); return;
    case failure_box::low_space_warning: show_low_space("   (меньше 100 000 байт)"_cp866); return;
    case failure_box::table_error: show_table_error(trouble.path, trouble.number); return;
    case failure_box::no_memory: show_no_memory(); return;
    case failure_box::nothing_to_do:
      show_nothing_to_do();
      file_manager::read_key();
      return;
  }
}

// True means failure, and by then the user has seen the box and pressed a key, as each case of
// show_failure waits for one.
bool show_if_failed(const outcome& result) {
  if (result) show_failure(*result);
  return result.has_value();
}

// Returns at once so that the reading can go on while the box is up.
void show_reading_box() { open_box(notice_box).put(5, 3, "Ч и т a ю    ф a й л"_cp866).put(13, 5, please_wait).close(false); }

void show_working_box() { open_box(notice_box).put(5, 3, "   Ушeл  в  paбoтy"_cp866).put(13, 5, please_wait).close(false); }

// The caller reads the key, as load_user_table does.
void show_done_box() { open_box(notice_box).put(9, 4, done_text).close(false); }

// Unlike show_done_box, waits for the key itself.
void show_fixes_box(std::int64_t fix_count) {
  open_box(notice_box).put(9, 3, done_text).put(7, 5, "Пpавок  "_cp866, number(fix_count)).close(true);
}

// Each row holds the hyphens removed and then the lines joined. The label takes columns 5 to 10,
// so the first number starts at 11 and the second at 21, where the box's width of 30 leaves room
// for 9 digits.
void show_counts_box(const join_counts& counts) {
  open_box(counts_box)
      .put(8, 2, "Убpано      Склеено"_cp866)
      .put(8, 3, "пеpеносов   стpок"_cp866)
      .put(5, 5, "DOS   "_cp866, number(counts.dos_hyphens))
      .put(21, 5, number(counts.dos_joins))
      .put(5, 6, "UNIX  "_cp866, number(counts.unix_hyphens))
      .put(21, 6, number(counts.unix_joins))
      .close(true);
}

}  // namespace recoder
