// A file read back whole through the DOS view, for the targets that check
// which host file a DOS name really opens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/dos/dos.h"

namespace fuzz {

// The whole contents, or nothing when the DOS view will not open the path.
inline std::optional<std::string> dos_contents(const std::string& path) {
  dos::handle h = -1;
  if (dos::open(path, dos::open_mode::read, h) != dos::error::none) return std::nullopt;
  std::string all;
  char block[256];
  std::size_t got = 0;
  while (dos::read(h, block, sizeof block, got) == dos::error::none && got > 0) all.append(block, got);
  dos::close(h);
  return all;
}

}  // namespace fuzz
