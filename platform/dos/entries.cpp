// Directory entries as DOS changes them: rename, erase, attributes, and
// making and removing directories.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/internal/errors.h"
#include "platform/dos/internal/stat.h"
#include "platform/dos/internal/view.h"

namespace dos {

namespace {

int locate_existing(std::string_view path, view::location& where) {
  if (const int error = view::locate(path, where); error != error::none) return error;
  if (!where.listed) return error::file_not_found;
  return error::none;
}

// Moves without ever replacing what is there: DOS refuses a rename onto an
// existing name, and a check before a plain rename could lose a file that
// appears in between.
int rename_no_replace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // File systems without that flag: a hard link fails on an existing name.
  struct stat st {};
  if (stat(from.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (link(from.c_str(), to.c_str()) != 0) return -1;
    return unlink(from.c_str());
  }
  if (access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

int rename(std::string_view from, std::string_view to) {
  view::location source, target;
  if (const int error = locate_existing(from, source); error != error::none) return error;
  if (const int error = view::locate(to, target); error != error::none) return error;
  if (target.listed || target.dir.empty()) return error::access_denied;
  if (rename_no_replace(source.host_path, target.host_path) != 0)
    return errno == ENOENT ? error::path_not_found : last_error();
  view::removed(source.dir, source.name);
  view::added(target.dir, target.name, source.type);
  return error::none;
}

int erase(std::string_view path) {
  view::location where;
  if (const int error = locate_existing(path, where); error != error::none) return error;
  struct stat st {};
  if (stat(where.host_path.c_str(), &st) != 0) return last_error();
  if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return error::access_denied;
  if (unlink(where.host_path.c_str()) != 0) return last_error();
  view::removed(where.dir, where.name);
  return error::none;
}

int get_attributes(std::string_view path, std::uint8_t& attr) {
  view::location where;
  if (const int error = locate_existing(path, where); error != error::none) return error;
  struct stat st {};
  if (stat(where.host_path.c_str(), &st) != 0) return last_error();
  attr = attributes_of(st, where.name);
  return error::none;
}

// Only read-only lasts: it is the write permission. Setting it takes every
// write bit away; clearing it gives the owner back the right to write and
// leaves the group and others as private as they were.
int set_attributes(std::string_view path, std::uint8_t attr) {
  if (attr & (attribute::directory | attribute::volume_label)) return error::access_denied;
  view::location where;
  if (const int error = locate_existing(path, where); error != error::none) return error;
  struct stat st {};
  if (stat(where.host_path.c_str(), &st) != 0) return last_error();
  const mode_t mode = st.st_mode & 07777;
  const mode_t wanted = attr & attribute::read_only ? mode & ~mode_t{0222} : mode | S_IWUSR;
  if (wanted != mode && chmod(where.host_path.c_str(), wanted) != 0) return last_error();
  return error::none;
}

int make_dir(std::string_view path) {
  view::location where;
  if (const int error = view::locate(path, where); error != error::none) return error;
  if (where.listed) return error::access_denied;
  if (mkdir(where.host_path.c_str(), 0777) != 0) return errno == ENOENT ? error::path_not_found : last_error();
  view::added(where.dir, where.name, view::kind::directory);
  return error::none;
}

int remove_dir(std::string_view path) {
  view::location where;
  if (const int error = view::locate(path, where); error != error::none) return error;
  if (!where.listed || where.type != view::kind::directory) return error::path_not_found;
  if (where.dir.empty()) return error::access_denied;
  if (where.host_path == view::current_host_dir()) return error::current_directory;
  if (rmdir(where.host_path.c_str()) != 0) return last_error();
  view::changed(where.dir);
  return error::none;
}

}  // namespace dos
