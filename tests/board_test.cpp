// The board: its geometry, marking, and the quick pick that fills it.
#include "game/board.h"

#include <gtest/gtest.h>

#include "game/wager.h"
#include "keno_fixture.h"

namespace vk {
namespace {

using test::KenoGame;

TEST(Board, ReferencePoints) {
  struct Case {
    int k;
    double x, y;
  } cases[] = {{1, 304, 120},  {10, 889, 120}, {40, 889, 270},
               {41, 304, 360}, {80, 889, 510}, {55, 564, 410}};
  for (auto c : cases) {
    EXPECT_EQ(boardPoint(c.k).x, c.x) << c.k;
    EXPECT_EQ(boardPoint(c.k).y, c.y) << c.k;
  }
}

TEST(Board, MarkingNeedsABetAndStopsAtTen) {
  KenoGame game;
  game.mark({5});
  EXPECT_EQ(game.g().n[5], Unmarked);
  EXPECT_EQ(game.played(MenuSelect), 0);
  game.frames(1);
  EXPECT_EQ(game.world->findByName("Erase")->frame, 1);

  game.bet(1);
  game.markFirst(10);
  EXPECT_EQ(game.g().numberspicked, 10);
  game.frames(1);
  EXPECT_EQ(game.world->findByName("Erase")->frame, 0);
  game.platform->clearSounds();
  game.mark({50});  // an eleventh spot sounds and changes nothing
  EXPECT_EQ(game.played(MenuSelect), 1);
  EXPECT_EQ(game.g().n[50], Unmarked);
  EXPECT_EQ(game.g().numberspicked, 10);
  game.mark({3});
  EXPECT_EQ(game.g().n[3], Unmarked);
  EXPECT_EQ(game.g().numberspicked, 9);
  game.tap("Erase");
  EXPECT_EQ(game.g().numberspicked, 0);
  for (int k = 1; k <= 80; ++k) {
    EXPECT_EQ(game.g().n[k], Unmarked);
  }
}

TEST(QuickPick, PlacesOnePickPerFrameAndFinishesTheFrameAfter) {
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  game.random.pushNumbers({10, 10, 20, 30});  // the second pick repeats the first
  game.tap("QuickPick");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(game.g().n[k], Unmarked);
  game.frames(1);
  EXPECT_EQ(game.g().n[10], Marked);
  game.frames(1);  // the repeat: retried next frame
  EXPECT_EQ(game.g().shuffleup, 1);
  game.frames(2);
  EXPECT_EQ(game.g().n[30], Marked);
  EXPECT_EQ(game.g().shuffleup, 3);
  EXPECT_EQ(game.g().z[3], 30);
  game.frames(1);
  EXPECT_EQ(game.g().shuffleup, 0);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(game.g().z[k], 0);
  EXPECT_EQ(game.g().numberspicked, 3);
  EXPECT_EQ(game.played(MenuSelect), 5);  // bet, three marks, the quick pick: picks are silent
}

TEST(QuickPick, WhileItRunsOtherBoardControlsRefusePresses) {
  KenoGame game;
  game.bet(1);
  game.markFirst(5);
  game.random.pushNumbers({11, 12, 13, 14, 15});
  game.tap("QuickPick");
  game.platform->clearSounds();
  game.tap("StartRoll");
  game.tap("Normal40");
  game.tap("Erase");
  game.tap("QuickPick");
  EXPECT_EQ(game.played(MenuSelect), 0);
  EXPECT_EQ(game.g().ispicking(), 0);
  game.frames(2);
  int marked = 0;
  for (int k = 1; k <= 80; ++k) marked += game.g().n[k] == Marked;
  EXPECT_EQ(marked, 5);
  EXPECT_EQ(game.g().numberspicked, 5);
  for (int k = 11; k <= 15; ++k) EXPECT_EQ(game.g().n[k], Marked);
}

TEST(QuickPick, RefusedWithoutABetThreeSpotsOrAfterAGame) {
  KenoGame game;
  game.tap("QuickPick");
  game.bet(1);
  game.markFirst(2);
  game.tap("QuickPick");
  EXPECT_EQ(game.g().n[1], Marked);
  game.markFirst(0);
  game.mark({3});
  game.playDraw(KenoGame::drawFor(0, false));
  game.platform->clearSounds();
  game.tap("QuickPick");  // a finished game is on show
  EXPECT_EQ(game.played(MenuSelect), 0);
  game.tap("BetOne");
  game.random.pushNumbers({1, 2, 3});
  game.tap("QuickPick");  // after the bet press it works, and the crowns go
  EXPECT_FALSE(game.world->exists<Crown>());
  game.frames(4);
  // The picks may be numbers just drawn: the next game can draw them from its first ball.
  game.playDraw(KenoGame::drawFor(3, false));
  EXPECT_EQ(game.g().hit, 3);
}

}  // namespace
}  // namespace vk
