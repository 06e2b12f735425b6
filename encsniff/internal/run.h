// One conversion run: the input read whole (decoded when asked), guessed or
// taken as forced, and every byte recoded one-to-one into the output.
#pragma once

#include "encsniff/internal/messages.h"
#include "encsniff/switches.h"

namespace encsniff {

// Gives the exit code. Input and output are the named files, or standard
// input and output where `settings` names none. An output that is the
// input itself (the same file by device and inode) is replaced by a whole
// new file, or refused when it is standard output.
int run_conversion(const run_settings& settings, message_catalogue& messages);

}  // namespace encsniff
