// The exact odds of one spot count: the hypergeometric draw applied to the game's Paytable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "big_rational.h"
#include "bonus/bonus.h"
#include "game/draw.h"
#include "game/paytable.h"
#include "state/game_state.h"

namespace vk::odds {

// The board's numbers: the cell array has a slot for each of them and an unused slot 0.
inline constexpr int kNumbers = static_cast<int>(std::tuple_size_v<decltype(GameState::n)>) - 1;

// The shape of the game the figures follow: the board's numbers, the balls of a game and the free
// games of a bonus. A test gives smaller ones to enumerate every draw.
struct Rules {
  int numbers = kNumbers;
  int balls = kBallsPerGame;
  int bonusGames = kBonusGames;
};

// Every figure of one spot count, exact. X is what one game pays per credit staked, B the
// total of one bonus per credit bet, Y = X plus B when the game starts the bonus; the result of
// one game per credit bet is Y - 1, whose spread is that of Y.
struct SpotOdds {
  int spots = 0;
  std::vector<Rational> hits;           // the chance of each hit count, 0 .. spots
  Rational win;                         // the game pays something: the hit frequency
  Rational rtp, rtpSquare;              // E[X], E[X^2]
  Rational trigger;                     // the game starts the bonus
  Rational bonus, bonusSquare;          // E[B], E[B^2]
  Rational withBonus, withBonusSquare;  // E[Y], E[Y^2]
  Rational variance;                    // Var[Y] = E[Y^2] - E[Y]^2
  Rational fourthCentral;               // E[(Y - E[Y])^4]: how far a measured variance strays
};

inline BigUint binomial(int n, int k) {
  if (k < 0 || k > n) return BigUint();
  BigUint r(1);
  // After step i, r is C(n - k + i, i): every division is exact.
  for (int i = 1; i <= k; ++i) {
    std::uint32_t rest = 0;
    r = (r * BigUint(static_cast<std::uint64_t>(n - k + i)))
            .divSmall(static_cast<std::uint32_t>(i), rest);
  }
  return r;
}

// The draw takes twenty distinct numbers, each uniform over those not yet drawn, so the hits
// among `spots` marked numbers follow the hypergeometric law.
inline Rational hitChance(int spots, int hits, const Rules& rules = {}) {
  return {binomial(spots, hits) * binomial(rules.numbers - spots, rules.balls - hits),
          binomial(rules.numbers, rules.balls)};
}

inline Rational whole(std::uint64_t v) { return Rational(BigUint(v)); }

// The moments E[V^0] .. E[V^4] of one figure.
inline constexpr size_t kMoments = 5;
using Moments = std::array<Rational, kMoments>;

// E[(V - E[V])^2] and E[(V - E[V])^4] from the raw moments m of V, with m[0] = 1. The terms
// of each sign are summed apart, since the rationals hold no sign.
inline Rational centralSecond(const Moments& m) { return (m[2] - m[1] * m[1]).reduced(); }
inline Rational centralFourth(const Moments& m) {
  const Rational mu = m[1], mu2 = (mu * mu).reduced();
  const Rational plus = m[4] + whole(6) * mu2 * m[2];
  const Rational minus = whole(4) * mu * m[3] + whole(3) * mu2 * mu2;
  return (plus.reduced() - minus.reduced()).reduced();
}

// The figures of one spot count.
//
// One game staked at one credit pays X = multiplier(S, H) for its H hits among S spots. It
// starts the bonus (T = 1) when it wins and its last ball is one of the H hits: every order of
// the balls is equally likely, so given H that happens with chance H / balls. The bonus then
// plays twelve free games on fresh draws, each paying D_i = 2 multiplier(S, H_i) and none
// starting a bonus of its own, so B = D_1 + ... + D_12 is a sum of independent copies of one D,
// independent of the triggering game. The game's result per credit bet is
//   R = X - 1 + T B,
// and since a constant shifts no spread, Var[R] = Var[Y] with Y = X + T B.
// With T^j = T for j >= 1 and B independent of (X, T), the binomial theorem gives
//   E[Y^m] = E[X^m] + sum_{j=1..m} C(m, j) E[X^(m-j) T] E[B^j],
// where E[X^k T] = sum over the winning h of P(h) (h / balls) multiplier^k. The moments of B
// follow one free game at a time, B_0 = 0 and B_k = B_(k-1) + D:
//   E[B_k^m] = sum_{j=0..m} C(m, j) E[B_(k-1)^j] E[D^(m-j)].
// Then Var[R] = E[Y^2] - E[Y]^2, and the fourth central moment, which sets the standard error
// of a measured variance, is E[Y^4] - 4 E[Y] E[Y^3] + 6 E[Y]^2 E[Y^2] - 3 E[Y]^4.
inline SpotOdds spotOdds(int spots, const Rules& rules = {}) {
  SpotOdds o;
  o.spots = spots;
  Moments paid{}, paidTriggering{}, doubled{};  // E[X^k], E[X^k T], E[D^k]
  for (int h = 0; h <= spots; ++h) {
    const Rational p = hitChance(spots, h, rules);
    o.hits.push_back(p);
    const auto pay = static_cast<std::uint64_t>(Paytable::payout(spots, h, 1, false));
    const auto pay2 = static_cast<std::uint64_t>(Paytable::payout(spots, h, 1, true));
    const bool wins = h >= Paytable::leastWinningHits(spots);
    if (wins) o.win = o.win + p;
    const Rational triggering = wins
                                    ? p * Rational(BigUint(static_cast<std::uint64_t>(h)),
                                                   BigUint(static_cast<std::uint64_t>(rules.balls)))
                                    : Rational();
    std::uint64_t payPower = 1, pay2Power = 1;
    for (size_t k = 0; k < kMoments; ++k) {
      paid[k] = paid[k] + p * whole(payPower);
      doubled[k] = doubled[k] + p * whole(pay2Power);
      if (wins) paidTriggering[k] = paidTriggering[k] + triggering * whole(payPower);
      payPower *= pay;
      pay2Power *= pay2;
    }
  }
  const auto choose = [](size_t m, size_t j) {
    return Rational(binomial(static_cast<int>(m), static_cast<int>(j)));
  };
  Moments bonus{};
  bonus[0] = whole(1);
  for (int game = 0; game < rules.bonusGames; ++game) {
    Moments next{};
    for (size_t m = 0; m < kMoments; ++m) {
      for (size_t j = 0; j <= m; ++j) next[m] = next[m] + choose(m, j) * bonus[j] * doubled[m - j];
      next[m] = next[m].reduced();
    }
    bonus = next;
  }
  Moments result{};
  for (size_t m = 0; m < kMoments; ++m) {
    Rational e = paid[m];
    for (size_t j = 1; j <= m; ++j) e = e + choose(m, j) * paidTriggering[m - j] * bonus[j];
    result[m] = e.reduced();
  }
  o.rtp = paid[1];
  o.rtpSquare = paid[2];
  o.trigger = paidTriggering[0];
  o.bonus = bonus[1];
  o.bonusSquare = bonus[2];
  o.withBonus = result[1];
  o.withBonusSquare = result[2];
  o.variance = centralSecond(result);
  o.fourthCentral = centralFourth(result);
  return o;
}

}  // namespace vk::odds
