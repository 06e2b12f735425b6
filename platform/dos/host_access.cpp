/*
 * Answers questions about host files named by DOS paths. Each query first resolves its path
 * through the view and goes on only when the entry is listed there, then asks the host itself
 * about the resolved path. Change times pass through the packed DOS stamp, which sets their range,
 * before the exact second is put back.
 */
#include "platform/dos/host_access.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/dos/dos.h"
#include "platform/dos/internal/stat.h"
#include "platform/dos/internal/view.h"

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

int change_time(std::string_view dos_path, change_stamp& stamp) {
  view::location where;
  if (!locate_listed(dos_path, where)) return error::file_not_found;
  struct stat st {};
  // A symbolic link whose target is gone fails stat; lstat then supplies the time of the link
  // itself.
  if (stat(where.host_path.c_str(), &st) != 0 && lstat(where.host_path.c_str(), &st) != 0)
    return error::file_not_found;
  stamp = unpacked_stamp(packed_time(st.st_mtime));
  std::tm local{};
  // Differing years mean the stamp was moved into the DOS range, and its second must stay: a file
  // from 1970 becomes 1980-01-01 00:00:00, not 00:00:03.
  if (localtime_r(&st.st_mtime, &local) && local.tm_year + 1900 == stamp.year) stamp.second = local.tm_sec;
  return error::none;
}

change_stamp unpacked_stamp(std::uint32_t packed) {
  const unsigned date = packed >> 16, time = packed & 0xFFFF;
  return {static_cast<int>(1980 + (date >> 9)), static_cast<int>((date >> 5) & 15), static_cast<int>(date & 31),
          static_cast<int>(time >> 11),         static_cast<int>((time >> 5) & 63), static_cast<int>((time & 31) * 2)};
}

}  // namespace dos
