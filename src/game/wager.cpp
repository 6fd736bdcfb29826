// Bet buttons, stake and balance display.
#include "game/wager.h"

#include <array>

#include "game/phase.h"
#include "game/round.h"
#include "presentation/catalogue.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

// The press both bet buttons share: after a game it enters the bet again (afterGameBet), else it
// raises the bet to `next`. While a game or a bonus runs the bet is locked: a bonus pays at the
// bet of the game that started it.
void betPress(KenoWorld& w, std::int64_t afterGameBet, std::int64_t next) {
  GameState& g = w.state();
  w.play(MenuSelect);
  if (phaseOf(w) == Phase::AfterGame) {
    g.bet = afterGameBet;
    RoundTable::advance(g.round, RoundEvent::Rebet);
  } else {
    g.bet = next;
  }
  w.tell(News::BetChanged);
}

}  // namespace

std::int64_t creditsOf(Cents credit, Cents denom2) {
  if (denom2 <= 0) return 0;
  // floor((2 * credit + denom2) / (2 * denom2)), also for a negative balance
  Cents num = 2 * credit + denom2, den = 2 * denom2;
  Cents q = num / den;
  if ((num % den != 0) && (num < 0)) --q;
  return q;
}

Cents denominationValue(std::int64_t denom) {
  constexpr std::array<std::int64_t, 4> kDenominations{1, 5, 10, 25};
  for (auto d : kDenominations)
    if (d == denom) return d;
  return 0;
}

void takeStake(KenoWorld& w) {
  GameState& g = w.state();
  if (g.credit < kTopUpBelow) {
    g.credit += kTopUp;
    w.tell(News::TopUp);
  }
  Cents stake = g.bet * g.denom2;
  w.drawingFrom = g.credit;
  g.credit -= stake;
  g.credits = creditsOf(g.credit, g.denom2);
  save(w, WritePoint::Stake);
  g.session += stake;
}

// Both bet buttons show frame 1 while they refuse a press.
BetOne::BetOne() { sprite = sBetOne; }
bool BetOne::acceptsPress() const { return mayPress(world(), Control::Bet); }
void BetOne::step() { frame = acceptsPress() ? 0 : 1; }
void BetOne::press() {
  if (acceptsPress()) betPress(world(), 1, state().bet + 1);
}

BetMax::BetMax() { sprite = sBetMax; }
bool BetMax::acceptsPress() const { return mayPress(world(), Control::Bet); }
void BetMax::step() { frame = acceptsPress() ? 0 : 1; }
void BetMax::press() {
  if (acceptsPress()) betPress(world(), kMaxBet, kMaxBet);
}

OpenButtonLong::OpenButtonLong() { sprite = sOpenButtonLong; }
bool OpenButtonLong::acceptsPress() const { return mayPress(world(), Control::Balance); }

void OpenButtonLong::press() {
  if (!acceptsPress()) return;
  GameState& g = state();
  world().play(MenuSelect);
  g.showcredits = g.showcredits == 1 ? 2 : 1;
}

}  // namespace vk
