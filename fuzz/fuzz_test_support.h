// A fresh host directory for one fuzz input, removed with everything in it
// when the input is done. The directories are made inside one private
// directory of the process: the DOS view lists every parent it passes, and a
// busy shared temporary directory would be listed again for every input.
#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "tests/support/scratch_directory.h"

namespace fuzz {

class scratch_directory : public test_support::scratch_directory {
 public:
  scratch_directory() : test_support::scratch_directory("input", current::kept, process_directory().path()) {}

 private:
  static const test_support::scratch_directory& process_directory() {
    static const test_support::scratch_directory the_directory{"fuzz"};
    return the_directory;
  }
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
