// What the headless screen shows, read back as the CP866 bytes of its cells,
// for comparing with the program's own texts byte for byte.
#pragma once

#include <string>

#include "platform/screen/video.h"

namespace test_support {

// The bytes of `count` cells of the visible page from (column, row).
inline std::string cell_bytes(int column, int row, int count) {
  std::string bytes;
  for (int x = column; x < column + count; ++x) bytes += static_cast<char>(video::char_at(x, row));
  return bytes;
}

}  // namespace test_support
