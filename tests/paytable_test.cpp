// The paytable against the published table, every spot count and hit count.
#include "game/paytable.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

// Multipliers by spots (rows 3..10) and hits (columns 0..10); 0 pays nothing.
constexpr int kPublished[8][11] = {
    {0, 0, 3, 18},
    {0, 0, 1, 5, 39},
    {0, 0, 0, 3, 23, 225},
    {0, 0, 0, 2, 5, 37, 390},
    {0, 0, 0, 1, 3, 7, 97, 500},
    {0, 0, 0, 0, 3, 10, 60, 200, 1000},
    {0, 0, 0, 0, 2, 5, 10, 100, 200, 1000},
    {0, 0, 0, 0, 1, 3, 5, 30, 160, 1000, 2000},
};
constexpr int kLeast[8] = {2, 2, 3, 3, 3, 4, 4, 4};
constexpr int kFirstJackpot[8] = {99, 99, 99, 6, 7, 8, 9, 9};

TEST(Paytable, EverySpotAndHitCount) {
  for (int s = 3; s <= 10; ++s) {
    EXPECT_EQ(Paytable::leastWinningHits(s), kLeast[s - 3]);
    for (int h = 0; h <= s; ++h) {
      SCOPED_TRACE(testing::Message() << s << " spots, " << h << " hits");
      int expected = kPublished[s - 3][h];
      EXPECT_EQ(Paytable::multiplier(s, h), expected);
      EXPECT_EQ(h >= Paytable::leastWinningHits(s), expected > 0);
      EXPECT_EQ(Paytable::jackpot(s, h), h >= kFirstJackpot[s - 3]);
    }
  }
}

TEST(Paytable, BonusGamesPayDouble) {
  EXPECT_EQ(Paytable::payout(3, 3, 2, true), 72);
  EXPECT_EQ(Paytable::payout(10, 10, 10, false), 20000);
  EXPECT_EQ(Paytable::payout(10, 10, 10, true), 40000);
  EXPECT_EQ(Paytable::payout(5, 4, 2, false), 46);
  EXPECT_EQ(Paytable::payout(5, 2, 2, true), 0);
}

}  // namespace
}  // namespace vk
