/*
 * Runs a program body without a terminal: run_unattended installs the unattended backend before
 * run_program starts the body, and the date and time come from host_clock.
 */
#include "platform/screen/unattended.h"

#include <memory>

#include "platform/screen/internal/host_clock.h"
#include "platform/screen/program_exit.h"

namespace platform {

dos_clock::date unattended_backend::today() { return host_clock::today(); }
dos_clock::time unattended_backend::now() { return host_clock::now(); }

int run_unattended(const std::function<int()>& body) {
  use_backend(std::make_unique<unattended_backend>());
  return run_program(body);
}

}  // namespace platform
