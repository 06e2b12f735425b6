// Test support for the jobs: a fresh host directory per test, files in it
// written and read back as raw bytes, and the program's file name pointed
// at one of them, as the menu would have left it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/screen/headless.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

class scratch_directory {
 public:
  scratch_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jobXXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary directory";
    path_ = pattern;
  }
  ~scratch_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;

  std::filesystem::path host(std::string_view name) const { return path_ / name; }
  std::string dos_name(std::string_view name) const { return dos::from_host_argument(host(name).string()); }

  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream(host(name), std::ios::binary) << bytes;
  }
  std::string read(std::string_view name) const {
    std::ifstream in(host(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(std::string_view name) const { return std::filesystem::exists(host(name)); }

  // Writes the file and makes it the one the next job works on.
  void work_on(std::string_view name, std::string_view bytes) const {
    write(name, bytes);
    state().file_name = dos_name(name);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace reformatter
