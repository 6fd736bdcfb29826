// What the game tells those who listen to it (the screen reader's words): each thing the round
// and the controls do that a player who cannot see the screen needs to hear.
#pragma once

namespace vk {

enum class News {
  Ball,           // a ball was drawn (z[marked] = last; a hit when tempsound is 1)
  GamePaid,       // a game was settled: hit, paid and the balance stand
  BonusStarts,    // the free-play bonus opens
  FreeGamePaid,   // a free game was settled: its hits and pay
  BonusCredited,  // the bonus total was credited (or nothing was won)
  BetChanged,     // a bet button set the bet
  TopUp,          // a low balance was topped up as START took the stake
  DenomChanged,   // a denomination button set the denomination
  QuickPicked,    // the quick pick placed its spots
  BoardFull,      // a press on a spot with ten marked already
};

}  // namespace vk
