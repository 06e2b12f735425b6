// The editorial corrections write through the output slot's buffer
// directly, a run of bytes at a time, and their long stretches through an
// direct output. After a failed write every later byte is dropped, so that
// no further write reaches the disk; the operation stops at its next look
// at `failed`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "recoder/core/direct_output.h"
#include "recoder/core/failure.h"
#include "recoder/core/file_slot.h"
#include "recoder/core/state.h"

namespace recoder {

class edit_output {
 public:
  explicit edit_output(slot_id s) : id_(s), slot_(state().slots[s]), direct_(s) {}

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

  // Room of `least` bytes or more at the write position, for a pass that
  // stores there itself and then says where its bytes end.
  std::span<std::uint8_t> room(std::size_t least);
  void wrote_up_to(const std::uint8_t* end);

  bool failed() const { return failed_.has_value(); }
  const outcome& failure() const { return failed_; }

 private:
  void flush();

  slot_id id_;
  file_slot& slot_;
  outcome failed_;
  direct_output direct_;
};

}  // namespace recoder
