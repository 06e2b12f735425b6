// A fresh host directory for one fuzz input, removed with everything in it
// when the input is done, and raw file contents written and read back. The
// directories are numbered inside one private directory of the process: the
// DOS view lists every parent it passes, and a busy shared temporary
// directory would be listed again for every input.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/require.h"

namespace fuzz {

class scratch_directory {
 public:
  scratch_directory() : path_(base().path / std::to_string(base().next++)) {
    if (!std::filesystem::create_directory(path_)) std::abort();
  }
  ~scratch_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path host(std::string_view name) const { return path_ / name; }

  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream(host(name), std::ios::binary) << bytes;
  }
  std::string read(std::string_view name) const { return read_host(host(name)); }
  static std::string read_host(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  struct process_base {
    process_base() {
      std::string pattern = (std::filesystem::temp_directory_path() / "fuzzXXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) std::abort();
      path = pattern;
    }
    ~process_base() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
    unsigned long next = 0;
  };
  static process_base& base() {
    static process_base the_base;
    return the_base;
  }

  std::filesystem::path path_;
};

// A host name drawn from the input that no earlier draw in `taken` gave:
// any bytes but "/" and NUL, nor "." or "..", which no file can be named;
// nothing when the draw gives no such name.
inline std::optional<std::string> consume_new_host_name(FuzzedDataProvider& provider, std::set<std::string>& taken) {
  std::string name = provider.ConsumeRandomLengthString(20);
  std::replace(name.begin(), name.end(), '/', '_');
  name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
  if (name.empty() || name == "." || name == ".." || !taken.insert(name).second) return std::nullopt;
  return name;
}

}  // namespace fuzz
