// DOS took a program's writes into its own disk buffers and wrote whole
// clusters; the host charges every write call (a time stamp, a journal
// entry) as much as copying tens of kilobytes. A file written in small
// pieces collects them here, in one block reserved beforehand, and the
// host sees large writes. A failed host write shows, with its DOS error,
// at the write or the finish that makes it; the file then holds what the
// host took.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "platform/dos/dos.h"

namespace dos {

class write_behind {
 public:
  static constexpr std::size_t block_size = 64 * 1024;

  // Without a reserved block every write goes straight to the host.
  bool reserve();
  void release();

  void start(handle h);
  int write(const void* data, std::size_t count);
  // The block's unfilled part, for a writer that stores its bytes there
  // itself rather than hand them to write() (empty without a block);
  // filled() then takes the first `count` of them, and a full block goes
  // out as after write().
  std::span<std::byte> unfilled();
  int filled(std::size_t count);
  // Writes out what is collected.
  int finish();

 private:
  std::unique_ptr<std::byte[]> block_;
  std::size_t held_ = 0;
  handle file_ = -1;
};

}  // namespace dos
