// The draw tick, PickBalls and the speed button.
#include "game/draw.h"

#include <array>

#include "game/board.h"
#include "game/phase.h"
#include "presentation/catalogue.h"
#include "runtime/frames.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

constexpr std::array<int, 3> kBallIntervals{secondsToFrames(0.75), secondsToFrames(0.5),
                                            secondsToFrames(0.2)};

}  // namespace

int ballInterval(std::int64_t speedpick) {
  if (speedpick < 1 || speedpick > 3) speedpick = 1;
  return kBallIntervals[static_cast<size_t>(speedpick - 1)];
}

int freeGameBallInterval() { return secondsToFrames(0.1); }

void PickBalls(KenoWorld& world) {
  GameState& g = world.state();
  int p = drawNumber(world, kBallsPerGame);
  if (p == 0) return;
  g.z[static_cast<size_t>(g.marked)] = p;
  g.last = p;
  int& cell = g.n[static_cast<size_t>(p)];
  if (cell == Marked) {
    cell = Hit;
    g.hit += 1;
    g.tempsound = 1;
  } else {
    cell = Drawn;
  }
}

Tick drawTick(KenoWorld& world) {
  GameState& g = world.state();
  g.marked += 1;
  if (g.marked == kBallsPerGame + 1) {
    g.marked = 0;
    return Tick::Closing;
  }
  PickBalls(world);
  if (g.same == 1) {
    g.same = 0;
    g.marked -= 1;
    return Tick::Repeat;
  }
  world.play(g.tempsound == 1 ? Ding : Dong);
  world.tell(News::Ball);
  g.tempsound = 0;
  return Tick::Ball;
}

SpeedPick::SpeedPick() { sprite = sSpeedPick; }

void SpeedPick::step() {
  std::int64_t s = state().speedpick;
  frame = (s >= 1 && s <= 3) ? static_cast<double>(s - 1) : 0;
}

bool SpeedPick::acceptsPress() const { return mayPress(world(), Control::Speed); }

void SpeedPick::press() {
  if (!acceptsPress()) return;
  GameState& g = state();
  world().play(MenuSelect);
  g.speedpick = g.speedpick >= 3 ? 1 : g.speedpick + 1;
  save(world(), WritePoint::Speed);
}

}  // namespace vk
