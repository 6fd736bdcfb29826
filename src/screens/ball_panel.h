// The plaque under the paytable while a draw runs: the ball just drawn, large, with its count.
#pragma once

#include "state/keno_world.h"

namespace vk {

// The number of the ball the plaque shows, or 0 while no ball of a draw is out (before and after
// a game, and between the free games of a bonus, the plaque holds the crown and its legend or the
// bonus counters).
int ballOnShow(const GameState& g);

// Draws the ball on show and "BALL n OF 20", hit or miss told apart by the ball's shape and colour;
// between games, the lit ball of the coming draw (before the visit's first game) or the last
// ball of the game just settled (above the legend).
void drawBallPanel(KenoWorld& world);

}  // namespace vk
