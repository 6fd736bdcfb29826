// Turns a recipe into samples: every note of every voice, then the effects, then the level.
#pragma once

#include <cstdint>
#include <vector>

#include "recipe.h"

namespace synth {

// The finished sound as 16-bit samples, scaled to the recipe's level.
std::vector<std::int16_t> render(const Recipe& recipe);

// The mix before scaling, in floating point (the effects already applied).
std::vector<double> renderMix(const Recipe& recipe);

}  // namespace synth
