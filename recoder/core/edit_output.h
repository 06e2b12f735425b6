// The editorial corrections write through the output slot's buffer
// directly, a run of bytes at a time. After a failed write every later
// byte is dropped, so that no further write reaches the disk; the
// operation stops at its next look at `failed`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "recoder/core/failure.h"
#include "recoder/core/file_slot.h"
#include "recoder/core/state.h"

namespace recoder {

class edit_output {
 public:
  explicit edit_output(slot_id s) : id_(s), slot_(state().slots[s]) {}

  void put(std::uint8_t b) {
    slot_.buffer[slot_.buf_pos++] = b;
    if (slot_.buf_pos == slot_.buffer_size) flush();
  }

  void put(const std::uint8_t* from, std::size_t count) {
    while (count > 0) {
      const std::size_t taken = std::min(count, slot_.buffer_size - slot_.buf_pos);
      std::memcpy(slot_.buffer.get() + slot_.buf_pos, from, taken);
      slot_.buf_pos += taken;
      from += taken;
      count -= taken;
      if (slot_.buf_pos == slot_.buffer_size) flush();
    }
  }

  // The free room at the write position, after a flush if less than
  // `least` bytes are free, for a pass that stores there itself and then
  // says where its bytes end.
  std::span<std::uint8_t> room(std::size_t least) {
    if (slot_.buffer_size - slot_.buf_pos < least) flush();
    return {slot_.buffer.get() + slot_.buf_pos, slot_.buffer_size - slot_.buf_pos};
  }
  void wrote_up_to(const std::uint8_t* end) {
    slot_.buf_pos = static_cast<std::size_t>(end - slot_.buffer.get());
    if (slot_.buf_pos == slot_.buffer_size) flush();
  }

  bool failed() const { return failed_.has_value(); }
  const outcome& failure() const { return failed_; }

 private:
  void flush();

  slot_id id_;
  file_slot& slot_;
  outcome failed_;
};

}  // namespace recoder
