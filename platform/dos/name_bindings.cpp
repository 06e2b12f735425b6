/*
 * Keeps pairs of DOS and host names that can be looked up from either side, and finds a free alias
 * for a host name that needs one.
 */
#include "platform/dos/internal/name_bindings.h"

#include "platform/dos/names.h"

namespace dos::view {

const std::string* name_bindings::dos_of(std::string_view host_name) const {
  const auto at = by_host_.find(host_name);
  return at ? &pairs_[*at].dos : nullptr;
}

const std::string* name_bindings::host_of(std::string_view dos_name) const {
  const auto at = by_dos_.find(dos_name);
  return at ? &pairs_[*at].host : nullptr;
}

void name_bindings::bind(std::string dos_name, std::string host_name) {
  // The pair goes in first, because both indexes are handed its position, size() - 1.
  pairs_.push_back({std::move(host_name), std::move(dos_name)});
  by_host_.add(pairs_.size() - 1);
  by_dos_.add(pairs_.size() - 1);
}

std::string name_bindings::new_alias(std::string_view host_name, const held_test& held) const {
  const names::alias_stem stem = names::stem_of(host_name);
  // The search starts at the name's own code and wraps to 0 after the last.
  for (std::uint32_t code = names::alias_code(host_name);; code = (code + 1) % names::alias_codes) {
    std::string candidate = names::alias(stem, code);
    if (!taken(candidate) && !(held && held(candidate))) return candidate;
  }
}

}  // namespace dos::view
