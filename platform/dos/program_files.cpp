/*
 * Finds the running program's directory and the suite's data directory, preferring data placed
 * relative to the program.
 */
#include "platform/dos/program_files.h"

#include <filesystem>
#include <system_error>

namespace dos {

std::string program_host_directory() {
  // On Linux this link names the running executable, whatever the current directory is.
  std::error_code failed;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string{} : program.parent_path().string();
}

std::string data_host_directory() {
  const std::string own = program_host_directory();
  if (!own.empty()) {
    std::error_code failed;
    const auto installed = (std::filesystem::path(own) / SUITE_DATA_DIR_FROM_PROGRAM).lexically_normal();
    // With the error code, a failed check falls through to the configured directory instead of
    // throwing.
    if (std::filesystem::is_directory(installed, failed)) return installed.string();
  }
  return SUITE_DATA_DIR;
}

}  // namespace dos
