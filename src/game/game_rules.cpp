// The draw's numbers and the bonus trigger, as pure functions of their inputs.
#include "game/game_rules.h"

#include <cstddef>

#include "game/paytable.h"

namespace vk {

int drawnNumber(RandomSource& random, const std::array<int, 21>& drawn, int listed) {
  const int p = static_cast<int>(random.upTo(79)) + 1;
  for (int k = 1; k <= listed; ++k)
    if (drawn[static_cast<size_t>(k)] == p) return 0;
  return p;
}

bool startsBonus(int spots, int hits, bool lastBallHit) {
  return lastBallHit && hits >= Paytable::leastWinningHits(spots);
}

}  // namespace vk
