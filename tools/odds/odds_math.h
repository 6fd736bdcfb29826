// The exact odds of one spot count: the hypergeometric draw applied to the game's Paytable.
#pragma once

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

// Every figure of one spot count, exact. X is what one game pays per credit staked, B the
// total of one bonus per credit bet, Y = X plus B when the game starts the bonus; the second
// moments give the spread that a measured average should show.
struct SpotOdds {
  int spots = 0;
  std::vector<Rational> hits;           // the chance of each hit count, 0 .. spots
  Rational win;                         // the game pays something
  Rational rtp, rtpSquare;              // E[X], E[X^2]
  Rational trigger;                     // the game starts the bonus
  Rational bonus, bonusSquare;          // E[B], E[B^2]
  Rational withBonus, withBonusSquare;  // E[Y], E[Y^2]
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
inline Rational hitChance(int spots, int hits) {
  return {binomial(spots, hits) * binomial(kNumbers - spots, kBallsPerGame - hits),
          binomial(kNumbers, kBallsPerGame)};
}

inline Rational whole(std::uint64_t v) { return Rational(BigUint(v)); }

inline SpotOdds spotOdds(int spots) {
  SpotOdds o;
  o.spots = spots;
  Rational doubled, doubledSquare;  // one bonus game per credit bet: mean and second moment
  Rational paidWhenTriggering;      // E[X, counted only when the game starts the bonus]
  for (int h = 0; h <= spots; ++h) {
    const Rational p = hitChance(spots, h);
    o.hits.push_back(p);
    const auto pay = static_cast<std::uint64_t>(Paytable::payout(spots, h, 1, false));
    const auto pay2 = static_cast<std::uint64_t>(Paytable::payout(spots, h, 1, true));
    o.rtp = o.rtp + p * whole(pay);
    o.rtpSquare = o.rtpSquare + p * whole(pay * pay);
    doubled = doubled + p * whole(pay2);
    doubledSquare = doubledSquare + p * whole(pay2 * pay2);
    if (h < Paytable::leastWinningHits(spots)) continue;
    o.win = o.win + p;
    // Every order of the twenty balls is equally likely, so the last one is one of the h
    // hits with chance h / 20: a winning game ending on a marked spot starts the bonus.
    const Rational triggering = p * Rational(BigUint(static_cast<std::uint64_t>(h)),
                                             BigUint(static_cast<std::uint64_t>(kBallsPerGame)));
    o.trigger = o.trigger + triggering;
    paidWhenTriggering = paidWhenTriggering + triggering * whole(pay);
  }
  // The bonus games draw afresh and start no bonus: a sum of independent, equal games.
  const auto n = static_cast<std::uint64_t>(kBonusGames);
  o.bonus = doubled * whole(n);
  o.bonusSquare = doubledSquare * whole(n) + doubled * doubled * whole(n * (n - 1));
  o.withBonus = o.rtp + o.trigger * o.bonus;
  o.withBonusSquare =
      o.rtpSquare + paidWhenTriggering * o.bonus * whole(2) + o.trigger * o.bonusSquare;
  return o;
}

}  // namespace vk::odds
