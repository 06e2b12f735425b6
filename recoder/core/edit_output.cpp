/*
 * Passes room and flushes on to the slot until the first failure, which is then kept for good.
 */
#include "recoder/core/edit_output.h"

#include "recoder/core/slots.h"

namespace recoder {

std::span<std::uint8_t> edit_output::room(std::size_t least) {
  std::span<std::uint8_t> room;
  if (!failed_) failed_ = direct_.open(least, room);
  if (!failed_) return room;
  // Callers still need somewhere to store, so they overwrite the slot's buffer from its start.
  slot_.buf_pos = 0;
  return {slot_.buffer.get(), slot_.buffer_size};
}

void edit_output::wrote_up_to(const std::uint8_t* end) {
  if (!failed_) failed_ = direct_.close(end);
}

void edit_output::flush() {
  if (failed_) {
    slot_.buf_pos = 0;
    return;
  }
  failed_ = slot_flush(id_, false);
}

}  // namespace recoder
