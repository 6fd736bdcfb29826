// The round's fixed counts: the balls of a game and the free games of a bonus.
#pragma once

namespace vk {

inline constexpr int kBallsPerGame = 20;
inline constexpr int kBonusGames = 12;

}  // namespace vk
