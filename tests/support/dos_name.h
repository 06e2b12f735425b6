// The DOS name a program is given for a file of a scratch directory, as the
// command line would hand it over.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "tests/support/scratch_directory.h"

namespace test_support {

inline std::string dos_name(const scratch_directory& dir, std::string_view name) {
  return dos::from_host_argument(dir.host(name).string());
}

}  // namespace test_support
