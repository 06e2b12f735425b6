// A test's own host directory: fresh under the system's temporary directory
// (or a given one), optionally the current directory while it lives, and
// removed with everything in it however the test ends, even when the test
// left it closed to writing. Files in it are written and read back as raw
// bytes.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class scratch_directory {
 public:
  enum class current { kept, entered };

  // The directory's name starts with `stem`; it is made inside `parent`.
  explicit scratch_directory(std::string_view stem = "suite_test_", current made = current::kept,
                             const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / (std::string(stem) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "no scratch directory in " + parent.string());
    path_ = pattern;
    if (made == current::entered) {
      left_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~scratch_directory() {
    std::error_code ignored;
    if (!left_.empty()) std::filesystem::current_path(left_, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path host(std::string_view name) const { return path_ / name; }

  void write(std::string_view name, std::string_view bytes) const { write_bytes(host(name), bytes); }
  std::string read(std::string_view name) const { return read_bytes(host(name)); }
  bool exists(std::string_view name) const { return std::filesystem::exists(host(name)); }

 private:
  std::filesystem::path path_;
  std::filesystem::path left_;  // the current directory before, when it was entered
};

}  // namespace test_support
