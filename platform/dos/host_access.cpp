#include "platform/dos/host_access.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/view.h"

namespace dos {

namespace {

bool locate_listed(std::string_view dos_path, view::location& where) {
  return view::locate(dos_path, where) == error::none && where.listed;
}

}  // namespace

bool is_runnable_program(std::string_view dos_path) {
  view::location where;
  if (!locate_listed(dos_path, where)) return false;
  struct stat st {};
  return stat(where.host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(where.host_path.c_str(), X_OK) == 0;
}

int check_listable(std::string_view dos_dir) {
  view::location where;
  if (!locate_listed(dos_dir, where) || where.type != view::kind::directory) return error::path_not_found;
  DIR* dir = opendir(where.host_path.c_str());
  if (!dir) return error::access_denied;
  closedir(dir);
  return error::none;
}

}  // namespace dos
