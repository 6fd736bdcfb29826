// The ball just drawn: large in an ordinary game; smaller in a free game, above the bonus counters
// and, in a theme with a bonus decoration in the plaque, beside it. Between games the plaque is
// never bare: before the visit's first game a lit ball announces the draw's 20 balls, after a
// game its last ball stands over the LAST NUMBER legend.
#include "screens/ball_panel.h"

#include <string>

#include "game/board.h"
#include "game/draw.h"
#include "presentation/catalogue.h"
#include "presentation/palette.h"
#include "presentation/theme.h"
#include "screens/hud_layout.h"

namespace vk {
namespace {

constexpr Color kInk{26, 16, 8};
constexpr int kFramesPerTheme = 4;  // sDrawnBall: each theme's set of four

struct BallLook {
  Point ball;   // the ball's centre
  int frame;    // sDrawnBall's frame of a miss; the next one is the hit
  Font font;    // the number's face
  double rise;  // how far above the centre the number's anchor stands, to centre its capitals
  Point count;  // "BALL n OF 20", centred
};

constexpr BallLook kGameBall{hud::kBall, 0, Font::BoardNumber, 13, hud::kBallCount};
constexpr BallLook kFreeBall{hud::kFreeBall, 2, Font::Label, 9, hud::kFreeBallCount};
constexpr BallLook kFreeBallBeside{hud::kFreeBallBeside, 2, Font::Label, 9,
                                   hud::kFreeBallCountBeside};

// Before the first game: the lit ball with the draw's size on it, "BALLS" under it.
constexpr BallLook kWaiting{hud::kBall, 1, Font::BoardNumber, 13, hud::kBallCount};
// After a game: its last ball, small, above the legend and the legend's crown.
constexpr BallLook kLastBall{hud::kLastBall, 2, Font::Label, 9, {}};

const BallLook& lookOf(const GameState& g) {
  if (g.bonusauto() == 0) return kGameBall;
  return themeOf(g).bonusDecorations.empty() ? kFreeBall : kFreeBallBeside;
}

}  // namespace

int ballOnShow(const GameState& g) {
  if (g.ispicking() == 0 || g.marked < 1 || g.marked > kBallsPerGame) return 0;
  return g.z[static_cast<size_t>(g.marked)];
}

namespace {

// The number under the settled game's board crown, 0 while there is none. After a bonus it is
// the triggering game's, whose board the bonus's end puts back, not the last free game's.
int settledLastNumber(KenoWorld& world) {
  int found = 0;
  world.each<Crown>([&](const Crown& c) {
    for (int k = 1; k <= 80; ++k)
      if (boardPoint(k).x == c.x && boardPoint(k).y == c.y) found = k;
  });
  return found;
}

void drawBall(KenoWorld& world, const BallLook& look, int number, bool hit) {
  const GameState& g = world.state();
  world.platform().drawSprite(sDrawnBall,
                              kFramesPerTheme * themeOf(g).frameSet + look.frame + (hit ? 1 : 0),
                              look.ball.x, look.ball.y);
  world.text(std::to_string(number), look.font, kInk, Align::Center, look.ball.x,
             look.ball.y - look.rise);
}

}  // namespace

void drawBallPanel(KenoWorld& world) {
  const GameState& g = world.state();
  if (g.bonusauto() == 0 && g.ispicking() == 0 && g.gameover() == 0) {
    drawBall(world, kWaiting, kBallsPerGame, false);
    world.text("BALLS", Font::Label, palette::kGold, Align::Center, kWaiting.count.x,
               kWaiting.count.y);
    return;
  }
  const int ball = ballOnShow(g);
  if (ball == 0) {
    const int last = settledLastNumber(world);
    if (g.bonusauto() == 0 && g.gameover() == 1 && last != 0)
      drawBall(world, kLastBall, last, g.n[static_cast<size_t>(last)] == Hit);
    return;
  }
  const bool hit = g.n[static_cast<size_t>(ball)] == Hit;
  const BallLook& look = lookOf(g);
  drawBall(world, look, ball, hit);
  world.text("BALL " + std::to_string(g.marked) + " OF 20", Font::Label,
             hit ? palette::kGold : palette::kCream, Align::Center, look.count.x, look.count.y);
}

}  // namespace vk
