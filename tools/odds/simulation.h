// Simulation: games played through the game's own objects on a headless world, tallied.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vk::odds {

struct SimulationSettings {
  int spots = 3;
  std::int64_t bet = 1;
  std::uint64_t games = 0;
  std::uint64_t seed = 1;
  bool fastTimers = false;
};

// What the games paid, in credits; money stays whole until the report divides it.
struct Tally {
  std::uint64_t games = 0;
  std::vector<std::uint64_t> hits;  // games by hit count, 0 .. spots
  std::uint64_t wins = 0;
  std::int64_t paid = 0;  // paid by the games themselves
  std::uint64_t bonuses = 0;
  std::int64_t bonusPaid = 0;  // the totals of every bonus
  std::uint64_t frames = 0;
  double seconds = 0;  // wall time of the games, for their speed
};

// Plays the games one after the other on one world; progress(games done) follows each game.
// Throws std::runtime_error when the game does not behave as a game should.
Tally simulate(const SimulationSettings& settings,
               const std::function<void(std::uint64_t)>& progress);

// Runs each simulation on a world and a thread of its own, with the same results as one after
// the other; progress(games done in all) is called from this thread every tenth of a second.
std::vector<Tally> simulateEach(const std::vector<SimulationSettings>& runs,
                                const std::function<void(std::uint64_t)>& progress);

}  // namespace vk::odds
