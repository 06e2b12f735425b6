// The drives DOS reports: one, C:, the host root, whose size and free
// space are those of the file system that holds the current directory,
// where the programs write.
#include <sys/statvfs.h>

#include "platform/dos/dos.h"

namespace dos {

namespace {

constexpr int drive_c = 2;
// A:, B: and C:; only C: exists.
constexpr int logical_drives = 3;

bool names_drive_c(int drive) { return drive == 0 || drive == drive_c + 1; }

bool current_file_system(struct statvfs& fs) { return statvfs(".", &fs) == 0; }

}  // namespace

int current_drive() { return drive_c; }

int select_disk(int) { return logical_drives; }

std::int64_t disk_size(int drive) {
  struct statvfs fs {};
  if (!names_drive_c(drive) || !current_file_system(fs)) return -1;
  return static_cast<std::int64_t>(fs.f_blocks) * static_cast<std::int64_t>(fs.f_frsize);
}

std::int64_t disk_free(int drive) {
  struct statvfs fs {};
  if (!names_drive_c(drive) || !current_file_system(fs)) return -1;
  return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

std::uint16_t dos_version() { return 7 | (10 << 8); }

}  // namespace dos
