/*
 * Reaches a host file by making its directory current and naming it there, and gives the name and
 * size to report for a DOS path. The current directory belongs to the whole program, so objects
 * that overlap must end in reverse order.
 */
#include "platform/dos/file_beside.h"

#include "platform/dos/dos.h"

namespace dos {

file_beside::file_beside(std::string_view host_path) {
  while (host_path.size() > 1 && host_path.back() == '/') host_path.remove_suffix(1);
  const auto slash = host_path.rfind('/');
  if (slash == std::string_view::npos) {
    dos_name_ = from_host_argument(host_path);
    return;
  }
  if (const int error = current_dir(0, came_from_); error != error::none) {
    error_ = error;
    return;
  }
  // For "/a.txt" the slash is at 0 and the part before it is empty, so the root is named outright.
  const std::string_view directory = slash == 0 ? std::string_view("/") : host_path.substr(0, slash);
  if (const int error = change_dir(from_host_argument(directory)); error != error::none) {
    error_ = error;
    return;
  }
  // Set only once the change succeeded, so the destructor never goes back from a move that failed.
  moved_ = true;
  dos_name_ = from_host_argument(host_path.substr(slash + 1));
}

file_beside::~file_beside() {
  if (moved_) change_dir("C:\\" + came_from_);
}

std::string reported_name(std::string_view dos_name) {
  std::string host;
  if (to_host_path(dos_name, host) != error::none) return std::string(dos_name.substr(dos_name.find_last_of("\\:") + 1));
  return host.substr(host.rfind('/') + 1);
}

std::int64_t reported_size(std::string_view dos_name) {
  handle file = -1;
  if (open(dos_name, open_mode::read, file) != error::none) return 0;
  std::int64_t size = 0;
  file_size(file, size);
  close(file);
  return size;
}

}  // namespace dos
