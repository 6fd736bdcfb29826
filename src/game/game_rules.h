// The rules of one game apart from any world: how the draw takes its numbers and when a game
// starts the bonus. The game's objects and the odds tool's fast simulation both call these.
#pragma once

#include <array>

#include "runtime/random.h"

namespace vk {

// A number from 1 to 80 off the random source, or 0 when it is already among drawn[1..listed]:
// the draw then asks again (the game a frame later).
int drawnNumber(RandomSource& random, const std::array<int, 21>& drawn, int listed);

// Whether a game settled with `hits` of its `spots` starts the bonus: a win whose last ball hit.
bool startsBonus(int spots, int hits, bool lastBallHit);

}  // namespace vk
