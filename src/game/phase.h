// The round's phase, read from the game state in one place, and whether each control of the game
// screen may be pressed in it (the table beside the round's chain, in round.cpp).
#pragma once

#include "state/keno_world.h"

namespace vk {

enum class Phase {
  Ready,         // no game runs: bet, mark spots, START
  QuickPicking,  // a quick pick places its numbers, one a frame
  Drawing,       // a game is drawn and paid (its opening curtain included)
  Bonus,         // the free games play
  AfterGame,     // a game was paid and its crowns stand, until START or the bet is re-entered
};

// The controls whose presses the phase decides.
enum class Control { Start, Cell, Erase, QuickPick, Bet, Speed, Balance };

Phase phaseOf(const KenoWorld& world);
// Whether a press on the control is taken now: what its acceptsPress() answers, and the first
// thing its press() asks.
bool mayPress(const KenoWorld& world, Control control);

}  // namespace vk
