#include "recoder/core/edit_window.h"

#include <algorithm>
#include <cstring>

namespace recoder {

void look_ahead_window::fill_window(std::size_t wanted) {
  while (in_view() < wanted && !text_ended) {
    if (pending_.empty()) {
      pending_ = blocks_();
      if (pending_.empty()) {
        text_ended = true;
        return;
      }
    }
    const std::size_t kept = in_view();
    std::uint8_t* const base = storage_.data();
    if (next != base) std::memmove(base, next, kept);
    const std::size_t taken = std::min(capacity - kept, pending_.size());
    std::memcpy(base + kept, pending_.data(), taken);
    pending_ = pending_.subspan(taken);
    next = base;
    end = base + kept + taken;
  }
}

}  // namespace recoder
