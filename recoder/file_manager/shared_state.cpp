/*
 * Keeps the file manager's one state object, built on first use, and restarts it in DOS's current
 * directory.
 */
#include "recoder/file_manager/shared_state.h"

#include "platform/dos/dos.h"
#include "recoder/file_manager/toolkit_state.h"

namespace file_manager {

shared_state& shared() {
  static shared_state state;
  return state;
}

void reset_file_manager() {
  init_screen_toolkit();
  auto& s = shared();
  s = shared_state{};
  s.active_dir = current_directory();
  s.browse_dir = s.active_dir;
}

std::string current_directory() {
  std::string path;
  dos::current_dir(0, path);
  // Drive number 0 gives A, so drive 2 in DOCS yields C:\DOCS.
  return std::string{static_cast<char>('A' + dos::current_drive()), ':', '\\'} + path;
}

}  // namespace file_manager
