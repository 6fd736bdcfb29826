// Quick pick and PickShuffle.
#include "game/quick_pick.h"

#include "game/board.h"
#include "game/phase.h"
#include "game/round.h"
#include "presentation/catalogue.h"
#include "state/keno_world.h"

namespace vk {

bool quickPickRunning(const KenoWorld& world) {
  const QuickPick* q = world.first<QuickPick>();
  return q && q->timerPending(0);
}

void PickShuffle(KenoWorld& world) {
  GameState& g = world.state();
  int p = drawNumber(world, kMaxSpots);
  if (p == 0) return;
  g.z[static_cast<size_t>(g.shuffleup)] = p;
  g.n[static_cast<size_t>(p)] = Marked;
}

QuickPick::QuickPick() { sprite = sQuickPick; }

bool QuickPick::acceptsPress() const { return mayPress(world(), Control::QuickPick); }

void QuickPick::step() { frame = acceptsPress() ? 0 : 1; }

void QuickPick::press() {
  if (!acceptsPress()) return;
  world().play(MenuSelect);
  world().destroyAll<Crown>();
  clearBoard(state());
  RoundTable::advance(state().round, RoundEvent::QuickPick);
  setTimer(0, 1);
}

void QuickPick::timer(int k) {
  if (k != 0) return;
  GameState& g = state();
  g.shuffleup += 1;
  if (g.shuffleup == g.numberspicked + 1) {
    g.shuffleup = 0;
    g.z.fill(0);
    RoundTable::advance(g.round, RoundEvent::QuickPickDone);
    world().tell(News::QuickPicked);
    return;
  }
  PickShuffle(world());
  if (g.same == 1) {
    g.same = 0;
    g.shuffleup -= 1;
  }
  setTimer(0, 1);
}

}  // namespace vk
