// The run-time's model of Russian text, the ground of the repair as of the
// guess, under the names the program's code uses.
#pragma once

#include "platform/runtime/russian_model.h"

namespace encsniff {

using text_guess::character_class, text_guess::cost_of, text_guess::kind_of, text_guess::text_cost, text_guess::weighed;

}  // namespace encsniff
