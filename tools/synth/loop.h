// Turns a synthesiser's rendering of a score (the loop, then its tail) into the finished loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score.h"
#include "wav.h"

namespace synth {

// The rendering folded at the loop's length (everything after the end is added onto the start,
// as it would sound on the second time round) and scaled to the score's level, as 16-bit
// samples of the rendering's channels. False with `error` when the rendering is shorter than
// the loop or silent.
bool foldLoop(const Score& score, const Audio& rendered, std::vector<std::int16_t>& out,
              std::string& error);

}  // namespace synth
