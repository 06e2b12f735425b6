/*
 * Answers two questions about the last component of a DOS path: which file it finally leads to,
 * and what it is itself. Both calls first have the view turn the path into a host path, pass its
 * errors on, and use lstat so that a link is seen, not followed.
 */
#include "platform/dos/links.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/internal/errors.h"
#include "platform/dos/internal/view.h"

namespace dos {

int resolve_links(std::string_view dos_path, std::string& real_path) {
  view::location where;
  if (const int error = view::locate(dos_path, where); error != error::none) return error;
  struct stat st {};
  if (!where.listed || lstat(where.host_path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    real_path = dos_path;
    return error::none;
  }
  char target[PATH_MAX];
  // Follows a whole chain in one call. The result is written only after success, so a failure
  // leaves `real_path` alone.
  if (realpath(where.host_path.c_str(), target) == nullptr)
    return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? error::file_not_found : last_error();
  real_path = from_host_argument(target);
  return error::none;
}

int what_name_holds(std::string_view dos_path, name_holds& holds) {
  view::location where;
  if (const int error = view::locate(dos_path, where); error != error::none) return error;
  struct stat st {};
  if (lstat(where.host_path.c_str(), &st) != 0) {
    if (errno != ENOENT) return last_error();
    holds = name_holds::nothing;
  } else {
    holds = S_ISREG(st.st_mode) ? name_holds::plain_file : name_holds::other;
  }
  return error::none;
}

}  // namespace dos
