// START, the draw tick, PickBalls and the speed button.
#include "game/draw.h"

#include <array>

#include "bonus/bonus.h"
#include "game/board.h"
#include "game/quick_pick.h"
#include "game/settlement.h"
#include "game/wager.h"
#include "presentation/catalogue.h"
#include "runtime/frames.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

constexpr std::array<int, 3> kBallIntervals{secondsToFrames(0.75), secondsToFrames(0.5),
                                            secondsToFrames(0.2)};
constexpr double kStartAnimation = 0.1;  // image frames per screen frame while START is available

}  // namespace

int ballInterval(std::int64_t speedpick) {
  if (speedpick < 1 || speedpick > 3) speedpick = 1;
  return kBallIntervals[static_cast<size_t>(speedpick - 1)];
}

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
    g.gameover = 1;
    return Tick::Closing;
  }
  PickBalls(world);
  if (g.same == 1) {
    g.same = 0;
    g.marked -= 1;
    return Tick::Repeat;
  }
  world.play(g.tempsound == 1 ? Ding : Dong);
  g.tempsound = 0;
  return Tick::Ball;
}

StartRoll::StartRoll() { sprite = sStartRoll; }

bool StartRoll::available() const {
  const GameState& g = state();
  return g.bet > 0 && g.numberspicked >= 3 && g.ispicking == 0 && !quickPickRunning(world());
}

void StartRoll::step() {
  if (available()) {
    imageSpeed = kStartAnimation;
  } else {
    imageSpeed = 0;
    frame = 0;
  }
}

void StartRoll::press() {
  if (!available()) return;
  KenoWorld& w = world();
  GameState& g = state();
  w.play(MenuSelect);
  g.gameover = 0;
  if (g.session > 0) {
    w.destroyAll<Crown>();
    clearResults(g);
    g.hit = 0;
    g.paid = 0;
  }
  g.ispicking = 1;
  takeStake(w);
  setTimer(kDrawTick, ballInterval(g.speedpick));
}

void StartRoll::timer(int k) {
  KenoWorld& w = world();
  switch (k) {
    case kDrawTick:
      switch (drawTick(w)) {
        case Tick::Closing:
          setTimer(kSettle, 1);
          break;
        case Tick::Repeat:
          setTimer(kDrawTick, 1);
          break;
        case Tick::Ball:
          setTimer(kDrawTick, ballInterval(state().speedpick));
          break;
      }
      break;
    case kSettle:
      settle(w);
      break;
    default:
      bonusTimer(*this, k);
      break;
  }
}

SpeedPick::SpeedPick() { sprite = sSpeedPick; }

void SpeedPick::step() {
  std::int64_t s = state().speedpick;
  frame = (s >= 1 && s <= 3) ? static_cast<double>(s - 1) : 0;
}

void SpeedPick::press() {
  GameState& g = state();
  if (g.ispicking == 1) return;
  world().play(MenuSelect);
  g.speedpick = g.speedpick >= 3 ? 1 : g.speedpick + 1;
  save(world(), {&GameState::speedpick});
}

}  // namespace vk
