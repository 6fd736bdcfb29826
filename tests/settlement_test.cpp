// Settlement: the pay by the paytable, every statistic, the best win, the crowns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/board.h"
#include "game/paytable.h"
#include "game/wager.h"
#include "keno_fixture.h"

namespace vk {
namespace {

using test::KenoGame;

// Settlement: spots 1..S marked, bet and denomination as given.
struct Outcome {
  int spots, hits;
  bool lastHits;
  std::int64_t bet;
  std::int64_t paid;
  Sound sound;
  bool bonus;
};

TEST(Settlement, PaysByThePaytableAndKeepsEveryStatistic) {
  const Outcome cases[] = {
      {10, 0, false, 1, 0, Lose, false},      {10, 3, true, 1, 0, Lose, false},
      {10, 4, false, 2, 2, Win, false},       {10, 9, false, 1, 1000, WinJackpot, false},
      {10, 8, false, 1, 160, Win, false},     {5, 5, false, 1, 225, Win, false},
      {4, 2, true, 3, 3, Win, true},          {3, 1, true, 1, 0, Lose, false},
      {7, 3, false, 5, 5, Win, false},        {9, 9, false, 1, 1000, WinJackpot, false},
      {6, 6, true, 1, 390, WinJackpot, true},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spots << " spots, " << c.hits << " hits");
    KenoGame game(3, "[prefs]\ndenom=5\n[fakemoney]\ncredit=50\n", true);
    game.bet(static_cast<int>(c.bet));
    game.markFirst(c.spots);
    game.platform->clearSounds();
    game.playDraw(KenoGame::drawFor(c.hits, c.lastHits));
    const GameState& g = game.g();
    const Cents stake = c.bet * 5, won = c.paid * 5;
    EXPECT_EQ(g.paid, c.paid);
    EXPECT_EQ(game.played(c.sound), 1);
    EXPECT_EQ(game.world->exists<BonusActivatedLeft>(), c.bonus);
    EXPECT_EQ(game.played(DoorCreak), c.bonus ? 1 : 0);
    EXPECT_EQ(g.credit, 5000 - stake + won);
    EXPECT_EQ(g.ispicking(), c.bonus ? 1 : 0);
    const bool won1 = c.paid > 0;
    EXPECT_EQ(g.wins, won1 ? 1 : 0);
    EXPECT_EQ(g.losses, won1 ? 0 : 1);
    EXPECT_EQ(g.zerohits, c.hits == 0 ? 1 : 0);
    EXPECT_EQ(g.overall, won - stake);
    EXPECT_EQ(spotNet(const_cast<GameState&>(g), c.spots), won - stake);
    EXPECT_EQ(g.bestwin, won);
    const bool ten = c.spots == 10;
    EXPECT_EQ(g.ball10games, ten ? 1 : 0);
    EXPECT_EQ(g.ball10h0, ten && !won1 ? 1 : 0);
    for (int h = 4; h <= 10; ++h)
      EXPECT_EQ(tenSpotHits(const_cast<GameState&>(g), h), ten && won1 && h == c.hits ? 1 : 0);
    // The save file holds what the settlement changed.
    EXPECT_DOUBLE_EQ(game.saved("fakemoney", "overall"), (won - stake) / 100.0);
    EXPECT_DOUBLE_EQ(game.saved("stats", ("ball" + std::to_string(c.spots)).c_str()),
                     (won - stake) / 100.0);
    if (won1) {
      EXPECT_DOUBLE_EQ(game.saved("fakemoney", "credit"), g.credit / 100.0);
      EXPECT_EQ(game.saved("fakemoney", "wins"), 1);
      EXPECT_DOUBLE_EQ(game.saved("fakemoney", "bestwin"), won / 100.0);
      EXPECT_TRUE(std::isnan(game.saved("fakemoney", "losses")));
    } else {
      EXPECT_EQ(game.saved("fakemoney", "losses"), 1);
      EXPECT_EQ(game.saved("fakemoney", "zerohits"), c.hits == 0 ? 1 : 0);
      EXPECT_TRUE(std::isnan(game.saved("fakemoney", "wins")));
    }
    EXPECT_EQ(std::isnan(game.saved("stats", "ball10games")), !ten);
    if (ten) {
      EXPECT_EQ(game.saved("stats", "ball10games"), 1);
      EXPECT_EQ(std::isnan(game.saved("stats", "ball10h9")), !won1);
      EXPECT_EQ(std::isnan(game.saved("stats", "ball10h0")), won1);
    }
    if (!c.bonus) {
      for (int k = 1; k <= 20; ++k) EXPECT_EQ(g.z[k], 0);
    }
  }
}

TEST(Settlement, BestWinIsThePayoutInDollarsBeforeTheStake) {
  KenoGame game(3, "[fakemoney]\nbestwin=2.24\ncredit=20\n", true);
  game.bet(1);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(5, false));
  EXPECT_EQ(game.g().bestwin, 225);
  EXPECT_EQ(game.g().overall, 224);
}

TEST(Settlement, CrownsOnTheLegendAndOnTheLastNumber) {
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  std::vector<int> balls = KenoGame::drawFor(0, false);
  balls.back() = 47;
  game.playDraw(balls);
  std::vector<std::pair<double, double>> at;
  game.world->each<Crown>([&](Crown& c) { at.emplace_back(c.x, c.y); });
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], std::make_pair(94.0, 395.0));
  EXPECT_EQ(at[1], std::make_pair(694.0, 360.0));
  EXPECT_EQ(game.g().last, 47);
}

TEST(Settlement, APressOnTheLastNumbersCrownReachesTheCellUnderIt) {
  struct Case {
    const char* save;
    int last;  // the last ball: 3 is a marked spot (Hit), 47 is not (Drawn)
    int cellAfter;
  } cases[] = {{"", 47, Marked}, {"", 3, Unmarked}, {"[prefs]\ntheme=2\n", 47, Marked}};
  for (auto c : cases) {
    SCOPED_TRACE(std::string(c.save[0] ? "Horror" : "Classic") + ", last ball " +
                 std::to_string(c.last));
    KenoGame game(3, c.save, !std::string(c.save).empty());
    game.bet(1);
    game.markFirst(3);
    std::vector<int> balls = KenoGame::drawFor(0, false);  // one hit at most: no win, no bonus
    balls.back() = c.last;
    game.playDraw(balls);
    ASSERT_EQ(game.g().ispicking(), 0);
    game.tap("BetOne");  // the after-game bet press unlocks the board
    Box crown{}, cell{};
    game.world->each<Crown>([&](Crown& k) {
      if (k.x != kLegendCrownX) {
        ASSERT_TRUE(k.box(crown));
      }
    });
    ASSERT_TRUE(game.world->findByName("Normal" + std::to_string(c.last))->box(cell));
    const double x = (std::max(crown.left, cell.left) + std::min(crown.right, cell.right)) / 2;
    const double y = (std::max(crown.top, cell.top) + std::min(crown.bottom, cell.bottom)) / 2;
    ASSERT_TRUE(x > crown.left && x < crown.right && y > crown.top && y < crown.bottom);
    game.world->press(x, y);
    game.frames(1);
    EXPECT_EQ(game.g().n[static_cast<size_t>(c.last)], c.cellAfter);
  }
}

TEST(Settlement, AThreeCreditWinAtOneCent) {
  KenoGame game(3, "[fakemoney]\ncredit=20\n", true);
  game.bet(1);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(2, false));
  EXPECT_EQ(game.g().credit, 2000 - 1 + 3);
  EXPECT_EQ(game.g().overall, 2);
}

}  // namespace
}  // namespace vk
