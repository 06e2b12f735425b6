#include "platform/runtime/start_room.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Above what the locale, the terminal description and the first screen
// take together; the room is given back at once.
constexpr std::size_t start_room = 256 * 1024;

}  // namespace

bool room_to_start() {
  void* room = std::malloc(start_room);
  std::free(room);
  if (room == nullptr) std::fputs("This program has too little memory to start.\n", stderr);
  return room != nullptr;
}

}  // namespace platform
