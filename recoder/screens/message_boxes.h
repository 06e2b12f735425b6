// The recoder's message boxes: every failure the core reports, and the
// boxes that say the work is going on or done. Names from paths are shown
// without their directory, and only through their glyphs.
#pragma once

#include <cstdint>

#include "recoder/core/failure.h"

namespace recoder {

// Draws the failure's box and waits for a key.
void show_failure(const failure& trouble);
// The same for an outcome; true when there was a failure to show.
bool show_if_failed(const outcome& result);

// Left on the screen until something is drawn over them.
void show_reading_box();
void show_working_box();
// The caller waits for the key.
void show_done_box();

// The editorial pass's results; both wait for a key.
void show_fixes_box(std::int64_t fix_count);
struct join_counts {
  std::int64_t dos_hyphens = 0, dos_joins = 0, unix_hyphens = 0, unix_joins = 0;
};
void show_counts_box(const join_counts& counts);

}  // namespace recoder
