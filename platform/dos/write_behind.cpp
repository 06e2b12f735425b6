#include "platform/dos/write_behind.h"

#include <algorithm>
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

// The block is filled to the brim before it goes out, so that every host
// write but the last covers whole pages at a page-aligned offset: a write
// that ends inside a page has the next one look that page up again.
int write_behind::write(const void* data, std::size_t count) {
  if (!block_) return count == 0 ? 0 : dos::write(file_, data, count);
  const auto* from = static_cast<const std::byte*>(data);
  while (count > 0) {
    if (held_ == 0 && count >= block_size) {
      const std::size_t whole = count - count % block_size;
      if (const int error = dos::write(file_, from, whole); error != 0) return error;
      from += whole;
      count -= whole;
      continue;
    }
    const std::size_t taken = std::min(count, block_size - held_);
    std::memcpy(block_.get() + held_, from, taken);
    held_ += taken;
    from += taken;
    count -= taken;
    if (held_ == block_size)
      if (const int error = finish(); error != 0) return error;
  }
  return 0;
}

std::span<std::byte> write_behind::unfilled() {
  if (!block_) return {};
  return {block_.get() + held_, block_size - held_};
}

int write_behind::filled(std::size_t count) {
  held_ += count;
  return held_ == block_size ? finish() : 0;
}

int write_behind::finish() {
  const std::size_t count = held_;
  held_ = 0;
  return count == 0 ? 0 : dos::write(file_, block_.get(), count);
}

}  // namespace dos
