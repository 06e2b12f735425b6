/*
 * Resolves a DOS path through the view and takes the device and inode numbers of the host file
 * behind it, so that two names of one file compare equal.
 */
#include "platform/dos/same_file.h"

#include <sys/stat.h>

#include "platform/dos/internal/view.h"

namespace dos {

namespace {

bool stat_of(std::string_view dos_path, struct stat& st) {
  view::location where;
  return view::locate(dos_path, where) == 0 && where.listed && stat(where.host_path.c_str(), &st) == 0;
}

}  // namespace

bool same_file(std::string_view a, std::string_view b) {
  const auto first = identity_of(a);
  // Two paths that reach nothing give equal empty results, so the first must hold a value.
  return first && first == identity_of(b);
}

std::optional<platform::file_identity> identity_of(std::string_view dos_path) {
  struct stat st{};
  if (!stat_of(dos_path, st)) return std::nullopt;
  return platform::file_identity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace dos
