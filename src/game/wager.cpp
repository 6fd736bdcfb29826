// Bet buttons, stake and balance display.
#include "game/wager.h"

#include <array>

#include "game/settlement.h"
#include "presentation/catalogue.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

// The look both bet buttons share. While a game or a bonus runs (the bonus curtain's after-game
// moment included) the bet is locked: a bonus pays at the bet of the game that started it.
int betLook(const KenoWorld& w) {
  const GameState& g = w.state();
  if (g.ispicking == 1) return 1;
  if (afterGame(w)) return 0;
  return g.bet == kMaxBet ? 1 : 0;
}

// The press both bet buttons share; `next` is the bet an ordinary press makes.
void betPress(KenoWorld& w, std::int64_t afterGameBet, std::int64_t next) {
  GameState& g = w.state();
  if (g.ispicking == 1) return;
  if (afterGame(w)) {
    w.play(MenuSelect);
    g.bet = afterGameBet;
    g.runthru = 1;
    g.gameover = 0;
    return;
  }
  if (g.bet == kMaxBet || g.bonusauto == 1) return;
  w.play(MenuSelect);
  g.bet = next;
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

bool afterGame(const KenoWorld& w) {
  const GameState& g = w.state();
  return w.exists<Crown>() && g.runthru == 0 && g.bonusauto == 0;
}

void takeStake(KenoWorld& w) {
  GameState& g = w.state();
  if (g.credit < kTopUpBelow) g.credit += kTopUp;
  Cents stake = g.bet * g.denom2;
  g.credit -= stake;
  g.credits = creditsOf(g.credit, g.denom2);
  save(w, {&GameState::credit});
  g.session += stake;
}

BetOne::BetOne() { sprite = sBetOne; }
void BetOne::step() { frame = betLook(world()); }
void BetOne::press() { betPress(world(), 1, state().bet + 1); }

BetMax::BetMax() { sprite = sBetMax; }
void BetMax::step() { frame = betLook(world()); }
void BetMax::press() { betPress(world(), kMaxBet, kMaxBet); }

OpenButtonLong::OpenButtonLong() { sprite = sOpenButtonLong; }

void OpenButtonLong::press() {
  GameState& g = state();
  if (g.ispicking == 1) return;
  world().play(MenuSelect);
  g.showcredits = g.showcredits == 1 ? 2 : 1;
}

}  // namespace vk
