// The eight ways the closing curtain brings the picture prepared on the
// spare page onto the visible one, cell by cell.
#pragma once

#include <random>

namespace reformatter {

inline constexpr int curtain_effect_count = 8;

// Effect 7 scatters cells by `random`. Whatever the effect, the whole
// picture is visible afterwards.
void reveal_with_effect(int effect, std::mt19937& random);

}  // namespace reformatter
