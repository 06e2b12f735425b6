#include "platform/runtime/start_memory.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Above what the locale, the terminal description and the first screen
// take together; the memory is given back at once.
constexpr std::size_t start_reserve = 256 * 1024;

}  // namespace

bool memory_to_start() {
  void* reserve = std::malloc(start_reserve);
  std::free(reserve);
  if (reserve == nullptr) std::fputs("This program has too little memory to start.\n", stderr);
  return reserve != nullptr;
}

}  // namespace platform
