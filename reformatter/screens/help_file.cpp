#include "reformatter/screens/internal/help_file.h"

#include <array>

#include "platform/dos/dos.h"
#include "platform/dos/program_files.h"

namespace reformatter {
namespace {

bool readable(std::string_view path) {
  dos::handle h = -1;
  if (dos::open(path, dos::open_mode::read, h) != dos::error::none) return false;
  dos::close(h);
  return true;
}

}  // namespace

std::string find_help_file(std::string_view name, std::span<const std::string> host_directories) {
  if (readable(name)) return std::string(name);
  for (const std::string& directory : host_directories) {
    if (directory.empty()) continue;
    // The name is joined on the DOS side, where it is found without regard
    // to case, as in the current directory.
    std::string path = dos::from_host_argument(directory);
    if (!path.ends_with('\\')) path += '\\';
    path += name;
    if (readable(path)) return path;
  }
  return {};
}

std::string find_help_file(std::string_view name) {
  const std::array<std::string, 2> directories = {dos::program_host_directory(), dos::data_host_directory()};
  return find_help_file(name, directories);
}

}  // namespace reformatter
