// Paytable: the one table of what a game pays, by spots marked and spots hit.
#pragma once

namespace vk {

struct Paytable {
  static constexpr int kMinSpots = 3;
  static constexpr int kMaxSpots = 10;
  // The least hit count that wins with this many spots (2, 3 or 4).
  static int leastWinningHits(int spots);
  // The multiplier of the bet; 0 below the least winning hit count.
  static int multiplier(int spots, int hits);
  // Whether a winning hit count plays WinJackpot rather than Win.
  static bool jackpot(int spots, int hits);
  // The payout in credits; doubled in a bonus game.
  static long long payout(int spots, int hits, long long bet, bool bonus) {
    return bet * multiplier(spots, hits) * (bonus ? 2 : 1);
  }
};

}  // namespace vk
