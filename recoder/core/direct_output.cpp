/*
 * Lends a pass memory to write into, then books what it stored, in the writer's block or the
 * slot's buffer. open() records which of the two it gave and where it starts; close() relies on
 * both, so it must follow a successful open().
 */
#include "recoder/core/direct_output.h"

#include "recoder/core/slots.h"
#include "recoder/core/state.h"

namespace recoder {

direct_output::direct_output(slot_id s) : id_(s), slot_(state().slots[s]) {}

outcome direct_output::open(std::size_t least, std::span<std::uint8_t>& room) {
  if (outcome failed = slot_flush(id_, false)) return failed;
  const std::span<std::byte> block = slot_.writer.unfilled();
  in_place_ = block.size() >= least;
  // The fallback is the whole slot buffer, even where that is shorter than `least`.
  room = in_place_ ? std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(block.data()), block.size())
                   : std::span<std::uint8_t>(slot_.buffer.get(), slot_.buffer_size);
  start_ = room.data();
  return std::nullopt;
}

outcome direct_output::close(const std::uint8_t* to) {
  const auto count = static_cast<std::size_t>(to - start_);
  if (!in_place_) {
    // Set, not added to, because the room began at the buffer's first byte. A full buffer is
    // flushed at once; a partly filled one waits for a later flush, such as the next open()'s.
    slot_.buf_pos = count;
    return slot_.buf_pos == slot_.buffer_size ? slot_flush(id_, false) : std::nullopt;
  }
  if (const int error = slot_.writer.filled(count); error != 0) {
    slot_close(id_);
    return write_error(error);
  }
  return std::nullopt;
}

}  // namespace recoder
