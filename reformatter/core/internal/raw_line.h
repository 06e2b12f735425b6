// The raw lines that splitting cuts: everything up to and including the
// next LF, less its CRs and LFs, with tabs as spaces and angle brackets as
// quotes. A "[" drops the rest of its source line and joins the next one
// on; the character after the dropped stretch is taken as it comes, even
// another "[". The same for DOS and UNIX texts, since only LF ends one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "reformatter/core/text_file.h"

namespace reformatter {

struct raw_line {
  std::size_t length = 0;
  // Every character read, except the stretch a "[" drops and the one read
  // after it; they drive the progress bar.
  std::uint32_t counted = 0;
  char last_char = 0;  // the last one read, as stored
};

// Reads the next raw line into `into`, at most into.size() characters: a
// longer one goes on as the next raw line.
raw_line read_raw_line(text_file& source, std::span<char> into);

}  // namespace reformatter
