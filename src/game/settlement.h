// Settlement of an ordinary game, and the crown markers it places.
#pragma once

#include "state/keno_world.h"

namespace vk {

class KenoWorld;

inline constexpr double kLegendCrownX = 94, kLegendCrownY = 395;

class Crown : public KenoObject {
 public:
  Crown();
  std::string name() const override { return "Crown"; }
  void create() override;
};

// Timer 1 of StartRoll: crowns, payout, statistics and their save. True when the game triggered
// the bonus (a win whose last ball hit); the round's chain decides what follows.
bool settle(KenoWorld& world);
// Says a settled game's hits and payout to a listening player ("4 hits, paid 5 credits").
void announceResult(KenoWorld& world);
// The four end-of-game steps shared with the bonus end: controls back, credits, z emptied.
void endOfGame(KenoWorld& world);

}  // namespace vk
