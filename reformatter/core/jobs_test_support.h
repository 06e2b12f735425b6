// Test support for the jobs: a fresh host directory per test, and the
// program's file name pointed at one of its files, as the menu would have
// left it.
#pragma once

#include <string>
#include <string_view>

#include "reformatter/core/program_state.h"
#include "tests/support/dos_name.h"
#include "tests/support/scratch_directory.h"

namespace reformatter {

class scratch_directory : public test_support::scratch_directory {
 public:
  scratch_directory() : test_support::scratch_directory("job") {}

  std::string dos_name(std::string_view name) const { return test_support::dos_name(*this, name); }

  // Writes the file and makes it the one the next job works on.
  void work_on(std::string_view name, std::string_view bytes) const {
    write(name, bytes);
    state().file_name = dos_name(name);
  }
};

}  // namespace reformatter
