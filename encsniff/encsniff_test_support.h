// Test support: a fresh host directory for each test, its files written and
// read back as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_directory.h"

namespace encsniff {

using test_support::read_bytes;

class fresh_directory : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) const { scratch_.write(name, bytes); }
  std::string read(const std::string& name) const { return scratch_.read(name); }

  const test_support::scratch_directory scratch_{"encsniff_test_"};
  const std::filesystem::path& dir_ = scratch_.path();
};

}  // namespace encsniff
