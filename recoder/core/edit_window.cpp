#include "recoder/core/edit_window.h"

#include <algorithm>
#include <cstring>

namespace recoder {

bool look_ahead_window::block_in_view_to_its_end() const {
  if (!in_seam_) return end == block_.data() + block_.size();
  return static_cast<std::size_t>(end - seam_.data()) == seam_left_ + block_.size();
}

// What is left in view goes to the seam first: the next block may be read
// into the very buffer the view points into.
void look_ahead_window::take_next_block() {
  const std::size_t left = in_view();
  std::memmove(seam_.data(), next, left);
  next = seam_.data();
  end = next + left;
  in_seam_ = true;
  seam_left_ = left;
  block_ = blocks_();
  if (block_.empty()) {
    text_ended = true;
    return;
  }
  if (left == 0) {
    next = block_.data();
    end = next + block_.size();
    in_seam_ = false;
    return;
  }
  const std::size_t taken = std::min(block_.size(), seam_size - left);
  std::memcpy(seam_.data() + left, block_.data(), taken);
  end += taken;
}

void look_ahead_window::fill_window(std::size_t wanted) {
  wanted = std::min(wanted, width);
  while (in_view() < wanted && !text_ended) {
    if (in_seam_ && next >= seam_.data() + seam_left_ && !block_in_view_to_its_end()) {
      next = block_.data() + (next - seam_.data() - seam_left_);
      end = block_.data() + block_.size();
      in_seam_ = false;
    } else {
      take_next_block();
    }
  }
}

}  // namespace recoder
