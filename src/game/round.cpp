// The round as two tables: what each StartRoll timer does and which link of the chain it arms, and
// which control may be pressed in each phase of the round.
#include "game/round.h"

#include <array>

#include "game/board.h"
#include "game/draw.h"
#include "game/paytable.h"
#include "game/phase.h"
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
      RoundTable::advance(s.state().round, RoundEvent::LastBall);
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

// Which event moves the round from which phase to which, and what it does to the rebet mark.
enum class Rebet { Keep, Set, Clear };
struct Move {
  RoundEvent event;
  RoundPhase from, to;
  Rebet rebet;
};

using P = RoundPhase;
using E = RoundEvent;
// Leave and EnterScreen are taken in every phase (RoundTable::advance).
// clang-format off
constexpr std::array<Move, 16> kMoves{{
    {E::Start,          P::Ready,               P::Drawing,             Rebet::Keep},
    {E::Start,          P::AfterGame,           P::Drawing,             Rebet::Keep},
    {E::QuickPick,      P::Ready,               P::QuickPicking,        Rebet::Keep},
    {E::QuickPickDone,  P::QuickPicking,        P::Ready,               Rebet::Keep},
    {E::LastBall,       P::Drawing,             P::LastBallDrawn,       Rebet::Keep},
    {E::LastBall,       P::FreeGames,           P::FreeGames,           Rebet::Keep},
    {E::EndOfGame,      P::LastBallDrawn,       P::AfterGame,           Rebet::Clear},
    {E::BonusTriggered, P::LastBallDrawn,       P::CurtainClosing,      Rebet::Keep},
    {E::CurtainClosed,  P::CurtainClosing,      P::CurtainOpening,      Rebet::Keep},
    {E::CurtainOpened,  P::CurtainOpening,      P::BonusStarting,       Rebet::Keep},
    {E::FreeGamesBegin, P::BonusStarting,       P::FreeGames,           Rebet::Keep},
    {E::FreeGamesOver,  P::FreeGames,           P::BonusCurtainClosing, Rebet::Keep},
    {E::CurtainClosed,  P::BonusCurtainClosing, P::BonusCurtainOpening, Rebet::Keep},
    {E::CurtainOpened,  P::BonusCurtainOpening, P::BonusEnding,         Rebet::Keep},
    {E::EndOfGame,      P::BonusEnding,         P::AfterGame,           Rebet::Clear},
    {E::Rebet,          P::AfterGame,           P::Ready,               Rebet::Set},
}};
// clang-format on

// The opened curtain's next link of the chain, by the phase it opened into.
int linkAfterCurtain(RoundPhase opened) {
  return opened == RoundPhase::BonusStarting ? kBonusStart : kBonusEnd;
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
       if (settle(w)) {
         RoundTable::advance(w.state().round, RoundEvent::BonusTriggered);
         b.open(w, s);
       } else {
         endOfGame(w);
       }
     }},
    {kBonusStart,
     [](StartRoll& s, KenoWorld& w, const BonusRound& b) {
       b.begin(w);
       RoundTable::advance(w.state().round, RoundEvent::FreeGamesBegin);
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
       if (b.nextGame(w)) {
         s.setTimer(kBonusDrawTick, 1);
       } else {
         RoundTable::advance(w.state().round, RoundEvent::FreeGamesOver);
         b.close(w, s);
       }
     }},
    {kBonusEnd, [](StartRoll&, KenoWorld& w, const BonusRound& b) { b.end(w); }},
}};

constexpr bool inTimerOrder() {
  for (size_t k = 0; k < kChain.size(); ++k)
    if (kChain[k].timer != static_cast<int>(k)) return false;
  return true;
}
static_assert(inTimerOrder(), "the chain's rows stand in timer order");

// What a press on a control needs besides its phase.
enum class Needs { Never, Always, Bet, Spot, ThreeSpots, RoomToRaise };

bool met(Needs needs, const GameState& g) {
  switch (needs) {
    case Needs::Never:
      return false;
    case Needs::Always:
      return true;
    case Needs::Bet:
      return g.bet > 0;
    case Needs::Spot:
      return g.bet > 0 && g.numberspicked > 0;
    case Needs::ThreeSpots:
      return g.bet > 0 && g.numberspicked >= Paytable::kMinSpots;
    case Needs::RoomToRaise:
      return g.bet != kMaxBet;
  }
  return false;
}

constexpr size_t kPhases = 5;

// The press rules' column of each phase of the round. A round left for the title screen keeps
// the column of its flags: the phase it was left in, with its game no longer over.
constexpr std::array<Phase, kRoundPhases> kColumns{
    Phase::Ready,   Phase::QuickPicking, Phase::Drawing, Phase::Drawing, Phase::Drawing,
    Phase::Drawing, Phase::Drawing,      Phase::Bonus,   Phase::Bonus,   Phase::Bonus,
    Phase::Bonus,   Phase::AfterGame,    Phase::Ready};
struct PressRule {
  Control control;
  std::array<Needs, kPhases> in;  // by Phase
};

// Which control takes a press in which phase. While a game or the bonus runs nothing does: the
// board, the bet and the speed stay as the game was started. After a game, the bet buttons enter
// the bet again (whatever it was) and START plays the same board at once.
using enum Needs;
// clang-format off
constexpr std::array<PressRule, 7> kPressRules{{
    //                    Ready        QuickPicking Drawing Bonus  AfterGame
    {Control::Start,     {ThreeSpots,  Never,       Never,  Never, ThreeSpots}},
    {Control::Cell,      {Bet,         Never,       Never,  Never, Never}},
    {Control::Erase,     {Spot,        Never,       Never,  Never, Never}},
    {Control::QuickPick, {ThreeSpots,  Never,       Never,  Never, Never}},
    {Control::Bet,       {RoomToRaise, RoomToRaise, Never,  Never, Always}},
    {Control::Speed,     {Always,      Always,      Never,  Never, Always}},
    {Control::Balance,   {Always,      Always,      Never,  Never, Always}},
}};
// clang-format on

constexpr bool inControlOrder() {
  for (size_t c = 0; c < kPressRules.size(); ++c)
    if (kPressRules[c].control != static_cast<Control>(c)) return false;
  return true;
}
static_assert(inControlOrder(), "the press rules stand in control order");
static_assert(static_cast<size_t>(Phase::AfterGame) + 1 == kPhases, "a column for every phase");

}  // namespace

bool RoundTable::advance(RoundState& round, RoundEvent event) {
  if (event == RoundEvent::Leave) {
    if (round.phase_ != RoundPhase::Left) round.leftFrom_ = round.phase_;
    round.phase_ = RoundPhase::Left;
    return true;
  }
  if (event == RoundEvent::EnterScreen) {  // a fresh board: nothing runs, a standing result stays
    round.phase_ = round.gameover() == 1 ? RoundPhase::AfterGame : RoundPhase::Ready;
    round.rebet_ = false;
    return true;
  }
  for (const Move& m : kMoves) {
    if (m.event != event || m.from != round.phase_) continue;
    round.phase_ = m.to;
    if (m.rebet != Rebet::Keep) round.rebet_ = m.rebet == Rebet::Set;
    return true;
  }
  return false;
}

Phase phaseOf(const KenoWorld& w) {
  const RoundState& r = w.state().round;
  const RoundPhase p = r.phase();
  if (p != RoundPhase::Left) return kColumns[static_cast<size_t>(p)];
  if (r.bonusauto() == 1) return Phase::Bonus;
  return r.ispicking() == 1 ? Phase::Drawing : Phase::Ready;
}

bool mayPress(const KenoWorld& w, Control control) {
  const PressRule& rule = kPressRules[static_cast<size_t>(control)];
  return met(rule.in[static_cast<size_t>(phaseOf(w))], w.state());
}

StartRoll::StartRoll(const BonusRound* bonus) : bonus_(bonus) { sprite = sStartRoll; }

bool StartRoll::acceptsPress() const { return mayPress(world(), Control::Start); }

void StartRoll::step() {
  imageSpeed = 0;  // it steps its own loop, which never passes through the resting frame
  if (!acceptsPress()) {
    frame = 0;
  } else if (frame < kStartFirstInviting) {
    frame = kStartFirstInviting;
  } else {
    frame += kStartAnimation;
    if (frame >= kStartFrames) frame -= kStartFrames - kStartFirstInviting;
  }
}

void StartRoll::press() {
  if (!acceptsPress()) return;
  KenoWorld& w = world();
  GameState& g = state();
  w.play(MenuSelect);
  if (g.session > 0) {
    w.destroyAll<Crown>();
    clearResults(g);
    g.hit = 0;
    g.paid = 0;
  }
  RoundTable::advance(g.round, RoundEvent::Start);
  takeStake(w);
  setTimer(kDrawTick, ballInterval(g.speedpick));
}

void StartRoll::curtainClosed() { RoundTable::advance(state().round, RoundEvent::CurtainClosed); }

// The curtain has gone: the draw list it covered is emptied, and the chain goes on.
void StartRoll::curtainOpened() {
  GameState& g = state();
  g.z.fill(0);
  RoundTable::advance(g.round, RoundEvent::CurtainOpened);
  setTimer(linkAfterCurtain(g.round.phase()), 1);
}

void StartRoll::timer(int k) {
  if (k >= 0 && k < kStartTimers) kChain[static_cast<size_t>(k)].run(*this, world(), *bonus_);
}

}  // namespace vk
