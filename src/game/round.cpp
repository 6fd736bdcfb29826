// The round as one table: what each StartRoll timer does and which link of the chain it arms.
#include "game/round.h"

#include <array>

#include "game/board.h"
#include "game/draw.h"
#include "game/quick_pick.h"
#include "game/settlement.h"
#include "game/wager.h"
#include "presentation/catalogue.h"
#include "runtime/frames.h"

namespace vk {
namespace {

constexpr int kResultPause = secondsToFrames(2);  // a free game's result stays this long
// START's image: frame 0 at rest while it cannot be pressed, frames 1 to 3 looped while it can.
constexpr double kStartAnimation = 0.1;  // image frames per screen frame while START is available
constexpr double kStartFirstInviting = 1, kStartFrames = 4;

// One draw tick, then the next link: the tick again after `interval` for a ball, in the next frame
// when the number was already drawn, or `then` after the twentieth ball. (The speed cannot change
// while balls are drawn.)
void drawLink(StartRoll& s, int self, int interval, int then) {
  switch (drawTick(s.world())) {
    case Tick::Closing:
      s.setTimer(then, 1);
      break;
    case Tick::Repeat:
      s.setTimer(self, 1);
      break;
    case Tick::Ball:
      s.setTimer(self, interval);
      break;
  }
}

struct Step {
  StartTimer timer;
  void (*run)(StartRoll& start, KenoWorld& world, const BonusRound& bonus);
};

// START's press arms kDrawTick; from there each row does its work and arms the next.
constexpr std::array<Step, kStartTimers> kChain{{
    {kDrawTick,
     [](StartRoll& s, KenoWorld&, const BonusRound&) {
       drawLink(s, kDrawTick, ballInterval(s.state().speedpick), kSettle);
     }},
    {kSettle,
     [](StartRoll& s, KenoWorld& w, const BonusRound& b) {
       if (settle(w))
         b.open(w, s, kBonusStart);
       else
         endOfGame(w);
     }},
    {kBonusStart,
     [](StartRoll& s, KenoWorld& w, const BonusRound& b) {
       b.begin(w);
       s.setTimer(kBonusDrawTick, 1);
     }},
    {kBonusDrawTick,
     [](StartRoll& s, KenoWorld&, const BonusRound&) {
       drawLink(s, kBonusDrawTick, freeGameBallInterval(), kBonusSettle);
     }},
    {kBonusSettle,
     [](StartRoll& s, KenoWorld& w, const BonusRound& b) {
       b.settleGame(w);
       s.setTimer(kBetweenBonusGames, kResultPause);
     }},
    {kBetweenBonusGames,
     [](StartRoll& s, KenoWorld& w, const BonusRound& b) {
       if (b.nextGame(w))
         s.setTimer(kBonusDrawTick, 1);
       else
         b.close(w, s, kBonusEnd);
     }},
    {kBonusEnd, [](StartRoll&, KenoWorld& w, const BonusRound& b) { b.end(w); }},
}};

constexpr bool inTimerOrder() {
  for (size_t k = 0; k < kChain.size(); ++k)
    if (kChain[k].timer != static_cast<int>(k)) return false;
  return true;
}
static_assert(inTimerOrder(), "the chain's rows stand in timer order");

}  // namespace

StartRoll::StartRoll(const BonusRound* bonus) : bonus_(bonus) { sprite = sStartRoll; }

bool StartRoll::available() const {
  const GameState& g = state();
  return g.bet > 0 && g.numberspicked >= 3 && g.ispicking == 0 && !quickPickRunning(world());
}

void StartRoll::step() {
  imageSpeed = 0;  // it steps its own loop, which never passes through the resting frame
  if (!available()) {
    frame = 0;
  } else if (frame < kStartFirstInviting) {
    frame = kStartFirstInviting;
  } else {
    frame += kStartAnimation;
    if (frame >= kStartFrames) frame -= kStartFrames - kStartFirstInviting;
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
  if (k >= 0 && k < kStartTimers) kChain[static_cast<size_t>(k)].run(*this, world(), *bonus_);
}

}  // namespace vk
