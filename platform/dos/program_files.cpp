#include "platform/dos/program_files.h"

#include <filesystem>
#include <system_error>

namespace dos {

std::string program_host_directory() {
  std::error_code failed;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string{} : program.parent_path().string();
}

std::string data_host_directory() { return SUITE_DATA_DIR; }

}  // namespace dos
