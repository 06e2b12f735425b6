// The real machine: screen memory drawn on the user's terminal and its keys
// turned into the DOS key stream.
#pragma once

#include <functional>
#include <memory>

#include "platform/screen/backend.h"

namespace platform {

// Takes over the terminal (or reports why it cannot, returning null);
// restore() gives it back. Memory too short for it is std::bad_alloc, with
// the terminal left as it was.
std::unique_ptr<backend> open_terminal();

// A program's whole run on the user's terminal: opens it (exit code 1, the
// reason on standard error, when that fails, too little memory included),
// makes it the active backend and runs `body` under run_program.
int run_on_terminal(const std::function<int()>& body);

}  // namespace platform
