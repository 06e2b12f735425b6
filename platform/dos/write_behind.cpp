#include "platform/dos/write_behind.h"

#include <cstring>
#include <new>

namespace dos {

bool write_behind::reserve() {
  block_.reset(new (std::nothrow) std::byte[block_size]);
  held_ = 0;
  return block_ != nullptr;
}

void write_behind::release() {
  block_.reset();
  held_ = 0;
}

void write_behind::start(handle h) {
  file_ = h;
  held_ = 0;
}

int write_behind::write(const void* data, std::size_t count) {
  if (count == 0) return 0;
  if (!block_) return dos::write(file_, data, count);
  if (held_ + count > block_size)
    if (const int error = finish(); error != 0) return error;
  if (count >= block_size) return dos::write(file_, data, count);
  std::memcpy(block_.get() + held_, data, count);
  held_ += count;
  return 0;
}

int write_behind::finish() {
  const std::size_t count = held_;
  held_ = 0;
  return count == 0 ? 0 : dos::write(file_, block_.get(), count);
}

}  // namespace dos
