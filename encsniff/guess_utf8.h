// The run-time's test of UTF-8, fed the same blocks as the guess.
#pragma once

#include "platform/runtime/utf8_validity.h"

namespace encsniff {

using text_guess::utf8_validity;

}  // namespace encsniff
