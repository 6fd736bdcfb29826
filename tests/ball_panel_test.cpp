// The plaque under the paytable shows each ball as it is drawn, in ordinary and free games, and
// hands the plaque back to the crown's legend and the bonus counters between draws.
#include "screens/ball_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keno_fixture.h"
#include "screens/hud_layout.h"

namespace vk {
namespace {

using test::KenoGame;

struct Shown {
  DrawnSprite ball;
  std::string number, count;
};

// What the plaque drew last frame, if anything.
std::optional<Shown> plaque(const KenoGame& game) {
  std::optional<Shown> out;
  for (const DrawnSprite& s : game.platform->sprites)
    if (s.sprite == sDrawnBall) out = Shown{s, "", ""};
  if (!out) return out;
  for (const DrawnText& t : game.platform->texts) {
    if (t.text.rfind("BALL", 0) == 0) out->count = t.text;
    if (t.x == out->ball.x && t.y < out->ball.y && t.y > out->ball.y - 20) out->number = t.text;
  }
  return out;
}

TEST(BallPanel, EachBallIsShownAsItIsDrawnAndTheCrownTakesThePlaqueAfter) {
  KenoGame game;
  game.bet(1);
  game.markFirst(5);
  game.frames(2);
  std::optional<Shown> waiting = plaque(game);
  ASSERT_TRUE(waiting) << "before START the plaque announces the draw";
  EXPECT_EQ(waiting->number, "20");
  EXPECT_EQ(waiting->count, "BALLS");
  // Balls 1 and 2 hit, ball 3 repeats ball 2 (tried again a frame later), the rest miss.
  std::vector<int> balls{1, 2, 2};
  for (int k = 61; k < 79; ++k) balls.push_back(k);
  game.queue(balls);
  game.tap("StartRoll");
  struct Expect {
    int ballsOut;
    const char* number;
    int frame;
  };
  for (const Expect& e :
       {Expect{1, "1", 1}, Expect{2, "2", 1}, Expect{3, "61", 0}, Expect{20, "78", 0}}) {
    SCOPED_TRACE(e.ballsOut);
    game.until([&] { return game.g().marked == e.ballsOut && game.g().z[e.ballsOut] != 0; });
    game.frames(1);
    const std::optional<Shown> p = plaque(game);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ball.frame, e.frame) << "a hit shows the burst, a miss the slate ball";
    EXPECT_EQ(p->ball.x, hud::kBall.x);
    EXPECT_EQ(p->number, e.number);
    EXPECT_EQ(p->count, "BALL " + std::to_string(e.ballsOut) + " OF 20");
  }
  game.until([&] { return game.g().ispicking() == 0; });
  game.frames(1);
  const std::optional<Shown> last = plaque(game);
  ASSERT_TRUE(last) << "the settled game's last ball stands over the legend";
  EXPECT_EQ(last->number, "78");
  EXPECT_EQ(last->ball.frame, 2) << "small, and a miss";
  EXPECT_EQ(last->count, "");
  EXPECT_NE(game.platform->findText("LAST"), nullptr);
  game.tap("BetOne");  // a new game begins: the announcement again
  game.frames(1);
  ASSERT_TRUE(plaque(game));
  EXPECT_EQ(plaque(game)->count, "BALLS");
}

TEST(BallPanel, AFreeGamesBallStandsAboveTheCountersAndBesideTheMonster) {
  for (const char* theme : {"1", "2"}) {
    SCOPED_TRACE(theme);
    KenoGame game(3, std::string("[prefs]\ntheme=") + theme + "\n", true);
    game.bet(1);
    game.markFirst(5);
    game.playDraw(KenoGame::drawFor(3, true));
    game.until([&] { return game.g().bonusauto() == 1 && game.g().marked == 4; });
    game.frames(1);
    const std::optional<Shown> p = plaque(game);
    ASSERT_TRUE(p);
    EXPECT_GE(p->ball.frame, 2) << "the free game's smaller ball";
    EXPECT_EQ(p->count, "BALL 4 OF 20");
    EXPECT_EQ(p->ball.x, theme[0] == '2' ? hud::kFreeBallBeside.x : hud::kFreeBall.x);
    EXPECT_NE(game.platform->findText("PLAYS LEFT: 12"), nullptr);
    game.until([&] { return game.g().marked == 0; });
    game.frames(1);
    EXPECT_FALSE(plaque(game)) << "between free games only the counters";
    // After the twelfth, the board is the triggering game's again, and so is the plaque's ball.
    game.until([&] { return game.g().ispicking() == 0; });
    game.frames(1);
    const std::optional<Shown> last = plaque(game);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->number, "3") << "the triggering game's last number, not a free game's";
    EXPECT_EQ(last->ball.frame % 4, 3) << "small, and a hit";
  }
}

}  // namespace
}  // namespace vk
