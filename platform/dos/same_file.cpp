/*
 * Resolves both paths to host files and compares their identity; a path that cannot be resolved or
 * read makes the answer false.
 */
#include "platform/dos/same_file.h"

#include <sys/stat.h>

#include "platform/dos/internal/view.h"

namespace dos {

namespace {

bool identity_of(std::string_view dos_path, struct stat& st) {
  view::location where;
  return view::locate(dos_path, where) == 0 && where.listed && stat(where.host_path.c_str(), &st) == 0;
}

}  // namespace

bool same_file(std::string_view a, std::string_view b) {
  struct stat first {}, second {};
  // Inode numbers are unique only within one device, so both must agree.
  return identity_of(a, first) && identity_of(b, second) && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace dos
