#include "platform/screen/backend.h"

#include "platform/dos/dos.h"
#include "platform/screen/headless.h"

namespace platform {
namespace {

std::unique_ptr<backend>& active_slot() {
  static std::unique_ptr<backend> active;
  // Programs the DOS view runs borrow the terminal from whichever backend
  // is active when they start.
  static const bool lender_set = [] {
    dos::set_terminal_lender({[] { active_backend().suspend(); }, [] { active_backend().resume(); }});
    return true;
  }();
  (void)lender_set;
  return active;
}

}  // namespace

// Library code and unit tests that never choose a machine get a headless
// one without keys, so that nothing they do reaches a real terminal.
backend& active_backend() {
  auto& active = active_slot();
  if (!active) active = std::make_unique<headless_backend>();
  return *active;
}

void use_backend(std::unique_ptr<backend> b) { active_slot() = std::move(b); }

}  // namespace platform
