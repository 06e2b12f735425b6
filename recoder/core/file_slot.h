// What one of the three file slots knows about its file and its buffer.
// Positions and sizes are 64-bit so that files beyond 4 GB are read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/replace_file.h"
#include "platform/dos/write_behind.h"

namespace recoder {

enum slot_id : int { text_slot = 0, table_slot = 1, output_slot = 2 };
inline constexpr int slot_count = 3;

struct file_slot {
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t buffer_size = 0;
  bool reserved = false;

  dos::handle file = -1;
  dos::write_behind writer;  // reserved for the output slot only
  std::string slot_name;  // the name the output slot was opened under
  // The output slot writes beside its name, and the name gets the file only
  // once it is complete (slot_place); closing the slot before that removes it.
  std::unique_ptr<dos::replace_file> replacement;

  bool loaded = false;
  bool open = false;
  bool big = false;       // larger than the buffer: stays open while it is read
  bool no_more = false;   // nothing on disk after the buffered block
  bool at_end = false;    // the last read found no byte
  int read_error = 0;     // DOS error code of a failed read or move; 0 when none

  // Reading: the next byte's offset in the buffer and how many buffered
  // bytes are valid. Writing: buf_pos is the number of bytes collected.
  std::size_t buf_pos = 0;
  std::size_t buf_count = 0;

  std::int64_t file_size = 0;
  std::int64_t left_on_disk = 0;  // bytes after the buffered block
  std::int64_t block_start = 0;   // file position of buffer[0]
};

}  // namespace recoder
