// The passes take the text a block at a time instead of a byte at a time
// (the editorial corrections, the user table, the recoding pass's byte
// loops), so that no byte costs a call.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "recoder/core/file_slot.h"

namespace recoder {

// The next block of bytes; an empty one is the end. A block stays valid
// until the next call.
using block_source = std::function<std::span<const std::uint8_t>()>;

// What is left of the slot's buffered block, then each block it reads
// after it. A failed read ends the blocks and stays in the slot's
// read_error for the caller to report.
std::span<const std::uint8_t> next_slot_block(file_slot& slot);
block_source slot_blocks(slot_id s);

// The bytes of one span, as a single block.
block_source span_blocks(std::span<const std::uint8_t> bytes);

}  // namespace recoder
