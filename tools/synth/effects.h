// Whole-mix effects: an echo and a small reverb. In a loop they run round the buffer twice, so
// the tail of the end is heard over the start and the loop has no seam.
#pragma once

#include <vector>

#include "recipe.h"

namespace synth {

void applyEffect(const Effect& effect, int rate, bool loop, std::vector<double>& mix);

}  // namespace synth
