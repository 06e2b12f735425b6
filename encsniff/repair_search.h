// Which chain of wrong conversions best explains a stretch of text as
// Russian, under the model of Russian text: every chain of one and two
// steps is undone and the result weighed, each chain paying for how
// unlikely it is beside the text as it stands.
#pragma once

#include <cstdint>
#include <string_view>

#include "encsniff/repair_chain.h"

namespace encsniff {

struct stretch_verdict {
  chain found;  // length 0: the text looks right as it is
  undone_text repaired;
  std::int64_t cost = 0;
};

// `preferred`, when given, is the chain found just before, which a stretch
// shares more often than not, and so pays less. `longest_chain` 1 searches
// chains of one step only (what a benchmark compares against).
stretch_verdict judge_stretch(std::u32string_view text, const chain* preferred = nullptr, int longest_chain = 2);

}  // namespace encsniff
