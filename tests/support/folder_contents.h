// Every file of a folder by name with its bytes, so that two runs that must
// leave the same files can be compared at once; a sub-folder shows as "/".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/scratch_directory.h"

namespace test_support {

inline std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = entry.is_directory() ? "/" : read_bytes(entry.path());
  return files;
}

// The same names with the same bytes; a difference is named, not dumped,
// since the files are often long.
inline void expect_same_files(const std::map<std::string, std::string>& made,
                              const std::map<std::string, std::string>& expected) {
  for (const auto& [name, bytes] : expected) {
    const auto found = made.find(name);
    if (found == made.end()) {
      ADD_FAILURE() << name << " is missing";
    } else {
      EXPECT_TRUE(found->second == bytes) << name << " differs";
    }
  }
  for (const auto& [name, bytes] : made)
    EXPECT_TRUE(expected.contains(name)) << name << " is one file too many";
}

}  // namespace test_support
