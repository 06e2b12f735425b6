#include "platform/backend.h"

#include "platform/headless.h"

namespace platform {
namespace {

std::unique_ptr<backend>& active_slot() {
  static std::unique_ptr<backend> active;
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
