// One conversion run: the input read whole (decoded when asked), guessed or
// taken as forced, and every byte recoded one-to-one into the output.
#pragma once

#include <string>

#include "encsniff/internal/messages.h"
#include "encsniff/switches.h"

namespace encsniff {

// With two names: whether they count as one file (equal size and
// modification time). A status that cannot be read for the input is
// reported on the error stream and the run goes on.
bool same_file(const std::string& input_name, const std::string& output_name);

// Gives the exit code. Input and output are the named files, or standard
// input and output where `settings` names none.
int run_conversion(const run_settings& settings, message_catalogue& messages, bool same);

}  // namespace encsniff
