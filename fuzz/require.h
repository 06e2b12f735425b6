// How every fuzz target checks its property.
#pragma once

#include <cstdlib>

namespace fuzz {

// A broken property stops the run, so that libFuzzer keeps the input.
inline void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace fuzz
