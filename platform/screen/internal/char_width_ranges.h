// The characters a UTF-8 terminal does not give one column, as the C
// library's wcwidth counts them in a UTF-8 locale: runs of code points and
// their width (0 for combining marks, 2 for wide characters, -1 for what
// cannot be shown), in order. Read from the library once, at development
// time, since asking it at run time means a UTF-8 locale of the program's
// own, which costs memory on every process and changes what other threads
// see.
#pragma once

#include <cstdint>
#include <span>

namespace video {

struct width_range {
  char32_t first, last;
  std::int8_t width;
};

extern const std::span<const width_range> width_ranges;

}  // namespace video
