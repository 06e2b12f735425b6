#include "platform/dos/internal/name_bindings.h"

#include <algorithm>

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
  pairs_.push_back({std::move(host_name), std::move(dos_name)});
  by_host_.add(pairs_.size() - 1);
  by_dos_.add(pairs_.size() - 1);
}

// An alias keeps as much of its stem as the number leaves room for, so all
// numbers of one digit count share one cut, and stems that differ only past
// it meet in the same aliases (FILE0000 and FILE0001 both give FILE00~N).
// Every number of a cut up to the highest one handed out is taken, since
// numbers are handed out upward and bindings are never undone; starting
// above it gives the very alias a walk from the stem's own numbers would,
// without walking over what the other stems took.
std::string name_bindings::new_alias(std::string_view host_name) {
  const names::alias_stem stem = names::stem_of(host_name);
  for (std::uint64_t first = 1;; first *= 10) {
    std::uint64_t& last = last_number_[names::alias(stem, first)];
    for (std::uint64_t number = std::max(last + 1, first); number < first * 10; ++number) {
      std::string candidate = names::alias(stem, number);
      if (!taken(candidate)) {
        last = number;
        return candidate;
      }
    }
    last = first * 10 - 1;
  }
}

}  // namespace dos::view
