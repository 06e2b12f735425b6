// The run-time's UTF-8 sequences, under the names the program's code uses.
#pragma once

#include "platform/runtime/utf8_sequence.h"

namespace encsniff {

using text_guess::read_sequence, text_guess::utf8_sequence, text_guess::write_sequence;

}  // namespace encsniff
