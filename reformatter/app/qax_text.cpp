#include "reformatter/app/qax_text.h"

#include <cstdint>
#include <string>

#include "platform/dos/dos.h"
#include "platform/screen/backend.h"
#include "platform/screen/console.h"
#include "platform/screen/program_exit.h"
#include "reformatter/app/internal/operation_dispatch.h"
#include "reformatter/core/file_exists.h"
#include "reformatter/core/program_state.h"
#include "reformatter/screens/closing_screens.h"
#include "reformatter/screens/file_dialog.h"
#include "reformatter/screens/job_screen.h"
#include "reformatter/screens/menu_screen.h"

namespace reformatter {
namespace {

bool names_directory(const std::string& name) {
  std::uint8_t attr = 0;
  return !name.empty() && dos::get_attributes(name, attr) == dos::error::none &&
         (attr & dos::attribute::directory) != 0;
}

}  // namespace

int run_qax_text(const std::vector<std::string>& arguments, std::optional<text_encoding> encoding) {
  // The program has no box for it: memory short at the start is the
  // run-time error it is at any other time.
  if (!platform::active_backend().started_whole()) platform::runtime_error(platform::heap_overflow);
  console::reset();
  show_jobs_on_screen();
  auto& s = state();
  s = program_state{};
  s.forced_encoding = encoding;
  // A name too long to hold is taken as no name at all: cut short it could
  // name another file, which the operations would then rewrite.
  if (!arguments.empty() && arguments.front().size() <= max_name_length) s.file_name = arguments.front();
  if (!file_exists(s.file_name)) {
    // A directory is where the user wants to pick the file: the dialog
    // opens over it, as after changing there first.
    if (names_directory(s.file_name)) dos::change_dir(s.file_name);
    choose_file(s.picked_file);
    s.file_name = s.picked_file.dialog_result;
  }
  s.normal_mode = true;
  s.menu_choice = 1;
  // A missing file is the menu's to report: it shows the usage box and
  // returns 0.
  do {
    s.menu_choice = run_menu(s.menu_choice);
    if (s.menu_choice != 0) dispatch_menu_choice();
  } while (s.menu_choice != 0);
  exit_curtain();
  return 0;
}

}  // namespace reformatter
