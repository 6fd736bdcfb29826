// The wager: the bet buttons, the stake and top-up, the balance and its toggle.
#include "game/wager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/board.h"
#include "keno_fixture.h"
#include "screens/hud_layout.h"

namespace vk {
namespace {

using test::KenoGame;

TEST(Wager, BetButtonsOnTheFirstVisit) {
  KenoGame game;
  for (int i = 0; i < 11; ++i) game.tap("BetOne");
  EXPECT_EQ(game.g().bet, 10);
  EXPECT_EQ(game.played(MenuSelect), 10);  // the eleventh press is silent
  game.frames(1);
  EXPECT_EQ(game.world->findByName("BetOne")->frame, 1);
  EXPECT_EQ(game.world->findByName("BetMax")->frame, 1);
  KenoGame other;
  other.tap("BetMax");
  EXPECT_EQ(other.g().bet, 10);
}

TEST(Wager, TheFirstBetPressAfterAGameReentersTheBet) {
  KenoGame game;
  game.bet(7);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(0, false));
  EXPECT_EQ(game.g().gameover(), 1);
  game.frames(1);
  EXPECT_EQ(game.world->findByName("BetOne")->frame, 0);
  game.mark({20});  // the finished board is locked
  EXPECT_EQ(game.g().n[20], Unmarked);
  game.tap("BetOne");
  EXPECT_EQ(game.g().bet, 1);
  EXPECT_EQ(game.g().gameover(), 0);
  EXPECT_EQ(game.g().runthru(), 1);
  game.tap("BetOne");
  EXPECT_EQ(game.g().bet, 2);
  // The board of the finished game is edited directly: a Drawn cell marks, a Hit cell unmarks.
  game.mark({61});
  EXPECT_EQ(game.g().n[61], Marked);
  EXPECT_EQ(game.g().numberspicked, 4);
  game.tap("BetMax");
  EXPECT_EQ(game.g().bet, 10);
  game.tap("Erase");  // erase now clears the board and both crowns
  EXPECT_FALSE(game.world->exists<Crown>());
  EXPECT_EQ(game.g().numberspicked, 0);
}

TEST(Wager, StartRightAfterAGameReplaysTheSameSpotsAndBet) {
  KenoGame game;
  game.bet(4);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(2, false));
  const Cents before = game.g().credit;
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");
  EXPECT_FALSE(game.world->exists<Crown>());
  EXPECT_EQ(game.g().hit, 0);
  EXPECT_EQ(game.g().paid, 0);
  EXPECT_EQ(game.g().n[1], Marked);
  EXPECT_EQ(game.g().n[61], Unmarked);
  EXPECT_EQ(game.g().credit, before - 4);
  EXPECT_EQ(game.g().numberspicked, 5);
}

TEST(Wager, StakeAndTopUp) {
  struct Case {
    const char* credit;
    Cents after;
    std::int64_t credits;
  } cases[] = {{"10", 750, 30}, {"9.99", 10749, 430}, {"0", 9750, 390}};
  for (auto c : cases) {
    KenoGame game(3, std::string("[prefs]\ndenom=25\n[fakemoney]\ncredit=") + c.credit + "\n",
                  true);
    game.tap("BetMax");
    game.markFirst(3);
    game.queue(KenoGame::drawFor(0, false));
    game.tap("StartRoll");
    EXPECT_EQ(game.g().credit, c.after) << c.credit;
    EXPECT_EQ(game.g().credits, c.credits) << c.credit;
    EXPECT_DOUBLE_EQ(game.saved("fakemoney", "credit"), c.after / 100.0);
    EXPECT_EQ(game.g().session, 250);
  }
}

TEST(Wager, BalanceInCredits) {
  struct Case {
    Cents credit, denom2;
    std::int64_t credits;
  } cases[] = {{1235, 5, 247}, {1235, 25, 49}, {10005, 10, 1001}, {10015, 10, 1002},
               {999, 1, 999},  {-5, 10, 0},    {-6, 10, -1}};
  for (auto c : cases) EXPECT_EQ(creditsOf(c.credit, c.denom2), c.credits) << c.credit;
}

TEST(Wager, TheToggleShowsDollarsAndIsRefusedDuringAGame) {
  KenoGame game(3, "[fakemoney]\ncredit=12.35\n", true);
  game.frames(1);
  EXPECT_EQ(game.textAt(hud::kCreditValue.x, hud::kCreditValue.y), "1235");
  game.tap("OpenButtonLong");
  EXPECT_EQ(game.textAt(hud::kCreditValue.x, hud::kCreditValue.y), "$12.35");
  game.bet(1);
  game.markFirst(3);
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");
  game.tap("OpenButtonLong");
  EXPECT_EQ(game.g().showcredits, 2);
}

}  // namespace
}  // namespace vk
