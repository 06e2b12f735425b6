// The real machine: screen memory drawn on the user's terminal and its keys
// turned into the DOS key stream.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

// Takes over the terminal (or reports why it cannot, returning null);
// restore() gives it back.
std::unique_ptr<backend> open_terminal();

}  // namespace platform
