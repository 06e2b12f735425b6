// Where a pass stores its output itself, a stretch at a time: straight
// into the output writer's block where that has room for the stretch, so
// that the bytes go out to the host with no copy on the way, else into
// the output slot's buffer, which passes them on as a flush does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "recoder/core/failure.h"
#include "recoder/core/file_slot.h"

namespace recoder {

class direct_output {
 public:
  explicit direct_output(slot_id s);

  // Room for `least` bytes or more, after what the slot's buffer holds
  // has gone to the writer. A failed write closes the file and gives the
  // write-error box.
  outcome open(std::size_t least, std::span<std::uint8_t>& room);
  // The bytes stored from the room's start up to `to` count as written;
  // the room is gone until the next open().
  outcome close(const std::uint8_t* to);

 private:
  slot_id id_;
  file_slot& slot_;
  const std::uint8_t* start_ = nullptr;
  bool in_place_ = false;
};

}  // namespace recoder
