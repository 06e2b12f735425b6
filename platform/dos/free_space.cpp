/*
 * Resolves a DOS path to its host directory and asks that directory's file system for the bytes
 * free, unless a test has set a figure, held in one process-wide optional, that answers instead.
 */
#include "platform/dos/free_space.h"

#include <sys/statvfs.h>

#include <optional>
#include <string>

#include "platform/dos/internal/errors.h"
#include "platform/dos/internal/view.h"

namespace dos {

namespace {

std::optional<std::int64_t>& pretended() {
  static std::optional<std::int64_t> bytes;
  return bytes;
}

}  // namespace

int free_space_for(std::string_view dos_path, std::int64_t& bytes) {
  view::location where;
  if (const int error = view::locate(dos_path, where); error != 0) return error;
  // The path is checked first, so a wrong path fails even while a figure is pretended; a pretended
  // zero counts as set.
  if (pretended()) {
    bytes = *pretended();
    return 0;
  }
  const std::string dir = where.dir.empty() ? std::string("/") : where.dir;
  struct statvfs fs {};
  if (statvfs(dir.c_str(), &fs) != 0) return last_error();
  // f_bavail leaves out blocks reserved for the superuser and counts in units of f_frsize.
  bytes = static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
  return 0;
}

namespace fault {
void pretend_free_space(std::int64_t bytes) { pretended() = bytes; }
void clear_free_space() { pretended().reset(); }
}  // namespace fault

}  // namespace dos
