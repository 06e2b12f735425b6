/*
 * Finds a program's file, first by itself and then with the user's help. find_viewer puts the bare
 * viewer name into the shared state and hands it to find_program, which tries a fixed list of
 * directories. If none has it, a dialog and the file manager take turns until the user picks a
 * runnable file of the right name, says no, or comes back without a pick. The outcome goes into
 * the shared state as a path and a found flag.
 */
#include "recoder/screens/viewer_search.h"

#include "platform/dos/dos.h"
#include "platform/dos/host_access.h"
#include "platform/dos/program_files.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "recoder/file_manager/file_manager.h"
#include "recoder/file_manager/panel_entry.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"

namespace recoder {

namespace {

using file_manager::without_trailing_blanks;

using console::light_green, console::red, console::black, console::light_red;
constexpr std::size_t prompt_limit = 76;
// A DOS name is at most 8 characters, a dot and 3 more, which makes 12.
constexpr std::size_t name_limit = 12;

std::string with_backslash(std::string dir) {
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

// A path that DOS names relative to the current directory, made whole, so
// that it still leads to the program when the file manager has moved on.
std::string absolute(const std::string& dos_path) {
  if (dos_path.size() >= 2 && dos_path[1] == ':') return dos_path;
  return with_backslash(file_manager::current_directory()) + dos_path;
}

std::string lowered(std::string text) {
  for (char& c : text) file_manager::lower_char(c);
  return text;
}

// The name and the extension (with its dot) of a path's last component,
// the blanks of a picked path dropped.
std::pair<std::string, std::string> name_and_extension(const std::string& path) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // taken as the name.
  const std::string last = path.substr(path.find_last_of("\\:") + 1);
  const auto dot = last.find_last_of('.');
  if (dot == std::string::npos) return {without_trailing_blanks(last), ""};
  return {without_trailing_blanks(last.substr(0, dot)), without_trailing_blanks(last.substr(dot))};
}

void write_at(int x, int y, std::string_view text) {
  console::go_to_xy(x, y);
  file_manager::write_glyphs(text);
}

void whole_screen() { console::window(1, 1, 80, 25); }

// One turn of the dialog; false when the user says no.
bool ask_to_search(const std::string& name, const std::string& last_pick, bool first_turn) {
  // The places written below count from the box's corner, not the screen's, so the caller has to
  // set the whole-screen window again when the dialog is over.
  file_manager::draw_box(25, 9, 29, 9, light_green, red);
  file_manager::set_cursor_shape(file_manager::hidden_cursor_shape);
  write_at(5, 2, first_turn ? "Шеф !  Я не нашел файл"_cp866 : "Шеф !   нам нужен файл"_cp866);
  write_at(10, 4, name);
  if (!first_turn) {
    const auto [base, extension] = name_and_extension(last_pick);
    write_at(4, 5, std::string("а не  "_cp866) + lowered(base + extension));
  }
  write_at(6, 6, first_turn ? "Будем искать вдвоем ?"_cp866 : "  Пpодолжим поиск ?"_cp866);
  return file_manager::ask_yes_no(11, 8, black, light_red);
}

}  // namespace

// The order is the priority, since the first hit wins. The program's own directory is added only
// when it is known, and the current one comes last. A directory may appear twice, which costs just
// a second look.
std::vector<std::string> program_search_dirs() {
  std::vector<std::string> dirs{"C:\\", "C:\\UTIL\\", "C:\\NC\\", "C:\\WINDOWS\\COMMAND\\", "C:\\WINDOWS\\"};
  if (const std::string own = dos::program_host_directory(); !own.empty())
    dirs.push_back(with_backslash(absolute(dos::from_host_argument(own))));
  dirs.push_back(with_backslash(file_manager::current_directory()));
  return dirs;
}

// The name is joined straight on, so each directory must end in a backslash. A file that exists
// but cannot be run is passed over and the search goes on; an empty result means that no directory
// had it.
std::string first_program_in(const std::vector<std::string>& dirs, const std::string& name) {
  for (const auto& dir : dirs) {
    dos::search_record found;
    const std::string path = dir + name;
    if (dos::find_first(path, dos::attribute::any_file, found) == dos::error::none && dos::is_runnable_program(path))
      return path;
  }
  return {};
}

// On success name is replaced by the path found or picked; on false it is unchanged.
bool find_program(std::string& name) {
  auto& shared = file_manager::shared();
  shared.prompt_line.clear();
  if (std::string path = first_program_in(program_search_dirs(), name); !path.empty()) {
    name = path;
    return true;
  }
  // Both sides are lowered and split the same way, so case and the blanks padding a picked name do
  // not matter: "WPVIEW  .EXE" matches "wpview.exe".
  const auto wanted = name_and_extension(lowered(name.substr(0, name_limit)));
  std::string picked;
  for (bool first_turn = true;; first_turn = false) {
    if (!ask_to_search(name, picked, first_turn)) break;
    shared.prompt_line = (std::string(" Шеф, мы ищем файл  "_cp866) + name).substr(0, prompt_limit);
    file_manager::run_file_manager(picked);
    if (picked.empty()) break;
    // A file of the right name that cannot be run is not the program.
    if (name_and_extension(lowered(picked)) == wanted && dos::is_runnable_program(without_trailing_blanks(picked))) {
      name = picked;
      whole_screen();
      return true;
    }
  }
  whole_screen();
  return false;
}

void find_viewer() {
  auto& shared = file_manager::shared();
  // Cleared before the search because the file manager may run during it, when there is no viewer
  // yet. If the search fails, viewer_path keeps the bare name.
  shared.viewer_found = false;
  shared.panel_color = 7;
  shared.viewer_path = viewer_name;
  shared.viewer_found = find_program(shared.viewer_path);
}

}  // namespace recoder
