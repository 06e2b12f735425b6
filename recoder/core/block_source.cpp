/*
 * Hands text to the passes as spans, from a file slot refilled on demand or from one span given
 * once; an empty span ends either.
 */
#include "recoder/core/block_source.h"

#include "recoder/core/slots.h"

namespace recoder {

std::span<const std::uint8_t> next_slot_block(file_slot& slot) {
  if (slot.buf_pos >= slot.buf_count) {
    slot_read_next_block(slot);
    if (slot.at_end) return {};
    --slot.buf_pos;  // the refill handed out the block's first byte: take it back
  }
  const std::span<const std::uint8_t> block{slot.buffer.get() + slot.buf_pos, slot.buf_count - slot.buf_pos};
  // Marks the whole block as taken, so the next call refills the buffer.
  slot.buf_pos = slot.buf_count;
  return block;
}

block_source slot_blocks(slot_id s) {
  return [&slot = state().slots[s]] { return next_slot_block(slot); };
}

block_source span_blocks(std::span<const std::uint8_t> bytes) {
  return [bytes, given = false]() mutable {
    if (given) return std::span<const std::uint8_t>{};
    given = true;
    return bytes;
  };
}

}  // namespace recoder
