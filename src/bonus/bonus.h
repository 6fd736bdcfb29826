// The free-play bonus: twelve doubled games on the player's spots, as work for the round's chain.
#pragma once

#include "game/round.h"
#include "game/round_counts.h"

namespace vk {

// What the bonus does at StartRoll's timers 2 to 6; the game screen hands it to StartRoll.
extern const BonusRound kBonusRound;

}  // namespace vk
