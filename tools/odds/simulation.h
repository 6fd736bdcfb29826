// Simulation: games played through the game's own rules, or through its objects on a headless
// world frame by frame, tallied.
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
  // Every game played through a headless world frame by frame, as a player's taps would play
  // it; else through the rule functions alone, which draw the same numbers from the same seed.
  bool world = false;
};

// A sum of 64-bit numbers in two 64-bit halves, so that it never wraps.
struct WideSum {
  std::uint64_t high = 0, low = 0;

  void add(std::uint64_t v) {
    low += v;
    if (low < v) high += 1;  // the low half wrapped
  }
  WideSum& operator+=(const WideSum& o) {
    add(o.low);
    high += o.high;
    return *this;
  }
};

// What the games paid, in credits; money stays whole until the report divides it.
struct Tally {
  std::uint64_t games = 0;
  std::vector<std::uint64_t> hits;  // games by hit count, 0 .. spots
  std::uint64_t wins = 0;
  std::int64_t paid = 0;  // paid by the games themselves
  std::uint64_t bonuses = 0;
  std::int64_t bonusPaid = 0;  // the totals of every bonus
  // The sum over the games of (what the game paid + its bonus total)^2, for the spread: a
  // jackpot with its bonus squared is near 10^11, so ten million of them outgrow 64 bits.
  WideSum paidSquares;
  std::uint64_t frames = 0;
  double seconds = 0;  // wall time of the games on their thread, for their speed

  Tally& operator+=(const Tally& other);
};

// Several simulations run side by side, each split over the threads.
struct Run {
  std::vector<Tally> tallies;  // one for each simulation, its parts added up
  int threads = 1;
  double seconds = 0;  // wall time of the whole run
};

// Plays the games one after the other, on one world or through the rules; progress(games done)
// follows the games. Throws std::runtime_error when the game does not behave as a game should.
Tally simulate(const SimulationSettings& settings,
               const std::function<void(std::uint64_t)>& progress);

// The seed of the game world that plays part `part` of the games of a spot count: drawn from
// the run's seed, so that every spot count and every part plays draws of its own.
std::uint64_t partSeed(std::uint64_t seed, int spots, int part);

// Splits each simulation's games into `threads` parts, part i with partSeed(seed, spots, i) on a
// world of its own, and plays the parts on `threads` threads; the same seed and threads give the
// same tallies, whichever thread plays which part. progress(games done in all) is called from this
// thread every tenth of a second.
Run simulateAll(const std::vector<SimulationSettings>& runs, int threads,
                const std::function<void(std::uint64_t)>& progress);

}  // namespace vk::odds
