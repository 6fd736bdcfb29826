// The draw: START's refusals, the balls at the chosen speed, a repeated number, the speed button.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board.h"
#include "keno_fixture.h"

namespace vk {
namespace {

using test::KenoGame;

TEST(Draw, StartIsRefusedSilentlyUnlessABetAndThreeSpots) {
  KenoGame game;
  game.tap("StartRoll");
  game.bet(1);
  game.mark({1, 2});
  game.platform->clearSounds();
  game.tap("StartRoll");
  EXPECT_EQ(game.g().ispicking(), 0);
  EXPECT_EQ(game.played(MenuSelect), 0);
  game.mark({3});
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");
  EXPECT_EQ(game.g().ispicking(), 1);
  game.platform->clearSounds();
  game.tap("StartRoll");  // while the draw runs
  game.tap("SpeedPick");
  EXPECT_EQ(game.played(MenuSelect), 0);
  EXPECT_EQ(game.g().speedpick, 3);
}

TEST(Draw, BallsComeAtTheChosenSpeed) {
  struct Case {
    int speed, interval;
  } cases[] = {{1, 45}, {2, 30}, {3, 12}};
  for (auto c : cases) {
    KenoGame game(c.speed);
    game.bet(1);
    game.markFirst(3);
    game.queue(KenoGame::drawFor(2, false));
    game.tap("StartRoll");  // pressed in this frame
    game.platform->clearSounds();
    game.frames(c.interval - 1);
    EXPECT_EQ(game.g().z[1], 0) << c.speed;
    game.frames(1);
    EXPECT_EQ(game.g().z[1], 1) << c.speed;
    EXPECT_EQ(game.played(Ding), 1);
    game.frames(19 * c.interval);
    EXPECT_EQ(game.g().z[20], 78);
    EXPECT_EQ(game.played(Ding) + game.played(Dong), 20);
    game.frames(c.interval);  // the closing tick: no ball, no sound
    EXPECT_EQ(game.g().gameover(), 1);
    EXPECT_EQ(game.g().ispicking(), 1);
    EXPECT_EQ(game.played(Ding) + game.played(Dong), 20);
    game.frames(1);  // settled one frame later
    EXPECT_EQ(game.g().ispicking(), 0);
    EXPECT_EQ(game.world->count<Crown>(), 2);
  }
}

TEST(Draw, ARepeatedNumberIsRetriedOneFrameLaterSilently) {
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  std::vector<int> balls = KenoGame::drawFor(1, false);
  balls.insert(balls.begin() + 1, 1);  // ball 2 first repeats ball 1
  game.queue(balls);
  game.tap("StartRoll");
  game.frames(12);
  game.platform->clearSounds();
  game.frames(12);  // the repeat: nothing yet
  EXPECT_EQ(game.g().z[2], 0);
  EXPECT_EQ(game.g().marked, 1);
  EXPECT_EQ(game.played(Ding) + game.played(Dong), 0);
  game.frames(1);
  EXPECT_EQ(game.g().z[2], 61);
  EXPECT_EQ(game.played(Dong), 1);
  game.until([&] { return game.g().ispicking() == 0; });
  int drawnCells = 0, hitCells = 0;
  for (int k = 1; k <= 80; ++k) {
    drawnCells += game.g().n[k] == Hit || game.g().n[k] == Drawn;
    hitCells += game.g().n[k] == Hit;
  }
  EXPECT_EQ(drawnCells, 20);
  EXPECT_EQ(hitCells, game.g().hit);
  EXPECT_EQ(game.g().hit, 1);
}

TEST(Draw, SpeedStepsBetweenGamesAndIsSavedAtOnce) {
  KenoGame game(1);
  for (int expected : {2, 3, 1, 2}) {
    game.tap("SpeedPick");
    EXPECT_EQ(game.g().speedpick, expected);
    EXPECT_EQ(game.saved("prefs", "speedpick"), expected);
    EXPECT_EQ(game.world->findByName("SpeedPick")->frame, expected - 1);
  }
}

}  // namespace
}  // namespace vk
