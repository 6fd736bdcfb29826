// Settlement of an ordinary game: crowns, payout, statistics.
#pragma once

#include "state/keno_world.h"

namespace vk {

class KenoWorld;

// A game paid: whether it won, and the money it won.
struct PaidGame {
  bool won = false;
  Cents money = 0;
};

// Pays the game just drawn, ordinary or free: the win's or the theme's losing sound, `paid` at the
// bet (doubled in the bonus), the celebration, the best win, and the game's net (the money won less
// `stake`) in the overall and in its spot count's net. What the game counts besides, and its write
// point, are the caller's; a win's write point names bestwin, overall and the spot net.
PaidGame payGame(KenoWorld& world, bool doubled, Cents stake);

// Timer 1 of StartRoll: crowns, payout, statistics and their save. True when the game triggered
// the bonus (a win whose last ball hit); the round's chain decides what follows.
bool settle(KenoWorld& world);
// The four end-of-game steps shared with the bonus end: controls back, credits, z emptied.
void endOfGame(KenoWorld& world);

}  // namespace vk
