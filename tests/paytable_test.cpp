// The paytable's shape, and the par sheet it makes: what each spot count returns, worked out
// exactly by the odds tool's arithmetic.
#include "game/paytable.h"

#include <gtest/gtest.h>

#include "../tools/odds/odds_math.h"

namespace vk {
namespace {

TEST(Paytable, PaysStartAtTheLeastWinningCountAndRiseWithEveryHit) {
  int topBefore = 0;
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) {
    SCOPED_TRACE(testing::Message() << s << " spots");
    const int least = Paytable::leastWinningHits(s);
    EXPECT_GE(least, 2);
    EXPECT_LE(least, 4);
    bool jackpotSeen = false;
    for (int h = 0; h <= s; ++h) {
      SCOPED_TRACE(testing::Message() << h << " hits");
      const int m = Paytable::multiplier(s, h);
      if (h < least) {
        EXPECT_EQ(m, 0);
        EXPECT_FALSE(Paytable::jackpot(s, h));
        continue;
      }
      EXPECT_GT(m, h > least ? Paytable::multiplier(s, h - 1) : 0);
      // The jackpots are the top hit counts: once one is, every higher one is too.
      if (jackpotSeen) {
        EXPECT_TRUE(Paytable::jackpot(s, h));
      }
      jackpotSeen = jackpotSeen || Paytable::jackpot(s, h);
      EXPECT_EQ(Paytable::payout(s, h, 3, false), 3 * m);
      EXPECT_EQ(Paytable::payout(s, h, 3, true), 6 * m);
    }
    // Every hit of every spot marked is the largest prize; it never falls as spots are added.
    EXPECT_GE(Paytable::multiplier(s, s), topBefore);
    topBefore = Paytable::multiplier(s, s);
  }
  EXPECT_FALSE(Paytable::jackpot(3, 3)) << "three spots have no jackpot";
  EXPECT_TRUE(Paytable::jackpot(10, 10));
}

TEST(Paytable, BonusGamesPayDouble) {
  EXPECT_EQ(Paytable::payout(3, 3, 2, true), 72);
  EXPECT_EQ(Paytable::payout(10, 10, 10, false), 20000);
  EXPECT_EQ(Paytable::payout(10, 10, 10, true), 40000);
  EXPECT_EQ(Paytable::payout(5, 4, 2, false), 46);
  EXPECT_EQ(Paytable::payout(5, 2, 2, true), 0);
}

// The par sheet, as the odds tool publishes it: each spot count's return to player and its
// return with the bonus, in per cent to ten decimals. One credit more or less on any pay, the
// rarest jackpot's included (ten of ten, once in 8.9 million games), moves a figure.
TEST(Paytable, EverySpotCountReturnsItsParSheetFigures) {
  const struct {
    int spots;
    const char* rtp;
    const char* withBonus;
  } sheet[] = {
      {3, "66.6017526777", "92.1075650712"}, {4, "54.8347222398", "92.1619136047"},
      {5, "67.5036988328", "92.0803752336"}, {6, "56.7171436159", "92.0992771908"},
      {7, "47.5248391704", "92.0935987572"}, {8, "60.5976473065", "92.0758927139"},
      {9, "51.4823956336", "92.1424392219"}, {10, "43.5345395486", "91.9993461329"},
  };
  for (const auto& row : sheet) {
    SCOPED_TRACE(testing::Message() << row.spots << " spots");
    const odds::SpotOdds o = odds::spotOdds(row.spots);
    EXPECT_EQ(o.rtp.decimal(10, 100), row.rtp);
    EXPECT_EQ(o.withBonus.decimal(10, 100), row.withBonus);
  }
}

}  // namespace
}  // namespace vk
