// The ball just drawn: large in an ordinary game; smaller in a free game, above the bonus counters
// and, in a theme with a bonus decoration in the plaque, beside it.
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

const BallLook& lookOf(const GameState& g) {
  if (g.bonusauto() == 0) return kGameBall;
  return themeOf(g).bonusDecorations.empty() ? kFreeBall : kFreeBallBeside;
}

}  // namespace

int ballOnShow(const GameState& g) {
  if (g.ispicking() == 0 || g.marked < 1 || g.marked > kBallsPerGame) return 0;
  return g.z[static_cast<size_t>(g.marked)];
}

void drawBallPanel(KenoWorld& world) {
  const GameState& g = world.state();
  const int ball = ballOnShow(g);
  if (ball == 0) return;
  const bool hit = g.n[static_cast<size_t>(ball)] == Hit;
  const BallLook& look = lookOf(g);
  world.platform().drawSprite(sDrawnBall,
                              kFramesPerTheme * themeOf(g).frameSet + look.frame + (hit ? 1 : 0),
                              look.ball.x, look.ball.y);
  world.text(std::to_string(ball), look.font, kInk, Align::Center, look.ball.x,
             look.ball.y - look.rise);
  world.text("BALL " + std::to_string(g.marked) + " OF 20", Font::Label,
             hit ? palette::kGold : palette::kCream, Align::Center, look.count.x, look.count.y);
}

}  // namespace vk
