// The free-play bonus: StartRoll's timers 2 to 6, twelve doubled games on the player's spots.
#pragma once

namespace vk {

class StartRoll;

inline constexpr int kBonusGames = 12;

// Runs StartRoll's timer k (2 bonus start, 3 draw tick, 4 settlement, 5 between games, 6 end).
void bonusTimer(StartRoll& start, int k);

}  // namespace vk
