// Settlement of an ordinary game: crowns, payout, statistics.
#pragma once

#include "game/board.h"
#include "state/keno_world.h"

namespace vk {

class KenoWorld;

// Timer 1 of StartRoll: crowns, payout, statistics and their save. True when the game triggered
// the bonus (a win whose last ball hit); the round's chain decides what follows.
bool settle(KenoWorld& world);
// The four end-of-game steps shared with the bonus end: controls back, credits, z emptied.
void endOfGame(KenoWorld& world);

}  // namespace vk
