// The file manager's variables that outlive a call and that the recoder
// reads and writes: where the manager returns to and starts from, the file
// picked last, the panel's colour, the caller's prompt and the viewer.
#pragma once

#include <string>

namespace file_manager {

struct shared_state {
  std::string active_dir;   // returned to when a call ends; F9 changes it
  std::string browse_dir;   // where the next call starts
  std::string picked_name;  // display form of the file picked last
  int panel_color = 7;
  std::string prompt_line;  // shown under the panel
  bool viewer_found = false;
  std::string viewer_path;
};

shared_state& shared();

// The file manager started afresh, both its state objects: the screen
// toolkit as at start-up, and the active and browse directories the current
// one, nothing picked, no prompt, no viewer.
void reset_file_manager();

// The current directory of the current drive as DOS names it ("C:\DOCS").
std::string current_directory();

}  // namespace file_manager
