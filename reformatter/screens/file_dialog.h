// The open-file dialog over the current directory.
#pragma once

#include "reformatter/core/program_state.h"

namespace reformatter {

// Fills `picked` when the user takes an entry with Enter; Esc and Alt-X
// leave it as it was.
void choose_file(picked_file_record& picked);

}  // namespace reformatter
