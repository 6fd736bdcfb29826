// The odds tool's exact arithmetic: big numbers and the simulation's wide sums, the hypergeometric
// law, the figures against hand-worked ones and against every draw of small games counted out, the
// variance two ways.
#include "../tools/odds/odds_math.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../tools/odds/simulation.h"
#include "game/paytable.h"
#include "harness.h"

namespace vk {
namespace {

using odds::BigUint;
using odds::binomial;
using odds::Rational;
using odds::spotOdds;

Rational frac(std::uint64_t n, std::uint64_t d) { return {BigUint(n), BigUint(d)}; }

TEST(OddsMath, BigNumbersPrintAndRoundExactly) {
  EXPECT_EQ(binomial(80, 20).toString(), "3535316142212174320");
  EXPECT_EQ((binomial(80, 20) * binomial(80, 20)).toString(),
            "12498460225385970760872764822067462400");
  struct Case {
    std::uint64_t num, den;
    int places;
    std::uint64_t scale;
    const char* shown;
  } cases[] = {
      {1, 8, 2, 1, "0.13"},        // a half rounds up
      {1, 3, 4, 100, "33.3333"},   // as a percentage
      {2, 3, 0, 1, "1"},           // no decimals
      {1, 1000, 2, 1, "0.00"},     // leading zeros kept
      {7, 1, 3, 1, "7.000"},       // a whole number
      {0, 5, 6, 100, "0.000000"},  // nothing at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(frac(c.num, c.den).decimal(c.places, c.scale), c.shown) << c.num << "/" << c.den;
  const Case roots[] = {
      {2, 1, 6, 1, "1.414214"},   // sqrt 2 = 1.4142135...
      {1, 4, 3, 1, "0.500"},      // an exact root
      {1, 16, 1, 1, "0.3"},       // 0.25: a half rounds up
      {3, 1, 2, 100, "173.21"},   // scaled
      {0, 7, 2, 1, "0.00"},       // nothing at all
      {99, 100, 4, 1, "0.9950"},  // 0.994987...
  };
  for (const Case& c : roots)
    EXPECT_EQ(frac(c.num, c.den).sqrtDecimal(c.places, c.scale), c.shown)
        << "sqrt " << c.num << "/" << c.den;
  // Lowest terms, and differences of unlike denominators.
  EXPECT_EQ(frac(12, 18).reduced().num.toString(), "2");
  EXPECT_EQ(frac(12, 18).reduced().den.toString(), "3");
  EXPECT_EQ(frac(3, 4) - frac(1, 6), frac(7, 12));
  EXPECT_EQ(BigUint::fromHighLow(std::uint64_t{1} << 36, 5).toString(),
            "1267650600228229401496703205381");  // 2^100 + 5
  // The sum of squares carries into its high half, also when two parts' sums are added.
  odds::WideSum sum;
  sum.add(~std::uint64_t{0});
  sum.add(3);
  EXPECT_EQ(sum.high, 1u);
  EXPECT_EQ(sum.low, 2u);
  odds::WideSum part;
  part.add(~std::uint64_t{0} - 1);
  sum += part;
  EXPECT_EQ(BigUint::fromHighLow(sum.high, sum.low).toString(), "36893488147419103232");  // 2^65
}

TEST(OddsMath, HitChancesAreTheHypergeometricLawAndSumToOne) {
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) {
    const odds::SpotOdds o = spotOdds(s);
    ASSERT_EQ(o.hits.size(), static_cast<size_t>(s) + 1);
    Rational sum;
    for (int h = 0; h <= s; ++h) {
      sum = sum + o.hits[static_cast<size_t>(h)];
      // Seen from the twenty drawn: h of them among the s marked, the rest among the 60 others.
      const Rational other{binomial(20, h) * binomial(60, s - h), binomial(80, s)};
      EXPECT_EQ(o.hits[static_cast<size_t>(h)], other) << s << " spots, " << h << " hits";
    }
    EXPECT_EQ(sum, frac(1, 1)) << s << " spots";
  }
  // Ten of ten: C(20,10) / C(80,10), one game in 8,911,711.18.
  EXPECT_EQ(spotOdds(10).hits[10], frac(184756, 1646492110120));
  EXPECT_EQ(spotOdds(3).hits[3], frac(57, 4108));
}

TEST(OddsMath, ThreeSpotsWorkedByHand) {
  // Of C(80,3) = 82160 tickets, 190 * 60 = 11400 hit two and C(20,3) = 1140 hit three; they
  // pay 3 and 18. The last ball is a hit with chance 2/20 or 3/20. A bonus game pays double,
  // twelve of them.
  const odds::SpotOdds o = spotOdds(3);
  const Rational rtp = frac(3 * 11400 + 18 * 1140, 82160);
  const Rational trigger = frac(2 * 11400 + 3 * 1140, 82160 * 20);
  const Rational bonus = frac(12 * (6 * 11400 + 36 * 1140), 82160);
  EXPECT_EQ(o.win, frac(11400 + 1140, 82160));
  EXPECT_EQ(o.rtp, rtp);
  EXPECT_EQ(o.rtp.decimal(6, 100), "66.601753");
  EXPECT_EQ(o.trigger, trigger);
  EXPECT_EQ(o.bonus, bonus);
  EXPECT_EQ(o.withBonus, rtp + trigger * bonus);
  // The spread: E[X^2] from the squares of the pays.
  EXPECT_EQ(o.rtpSquare, frac(9 * 11400 + 324 * 1140, 82160));
}

// The mean and the central moments of a distribution held as whole weights over whole values,
// worked out straight from their definitions: E[(V - mean)^k] = sum w |W v - S|^k / W^(k+1),
// with W the total weight and S the weighted sum.
struct Spread {
  Rational mean, second, fourth;
};
Spread spreadOf(const std::map<std::uint64_t, std::uint64_t>& weights) {
  BigUint total, sum;
  for (const auto& [v, w] : weights) {
    total = total + BigUint(w);
    sum = sum + BigUint(w) * BigUint(v);
  }
  BigUint second, fourth;
  for (const auto& [v, w] : weights) {
    const BigUint scaled = total * BigUint(v);
    const BigUint off = scaled >= sum ? scaled - sum : sum - scaled;
    second = second + BigUint(w) * off * off;
    fourth = fourth + BigUint(w) * off * off * off * off;
  }
  const BigUint t2 = total * total;
  return {Rational(sum, total), Rational(second, t2 * total), Rational(fourth, t2 * t2 * total)};
}

TEST(OddsMath, TheSpreadMatchesEveryDrawOfASmallGame) {
  // A game small enough to play every ordered draw: the board's numbers 1 .. numbers, spots
  // 1 .. spots marked, paid by the game's own paytable. A game starts the bonus when it wins
  // and its last ball is marked, looked up ball by ball; the bonus's games are every draw again,
  // each paying double.
  struct Case {
    int numbers, balls, spots, bonusGames;
  } cases[] = {{8, 3, 3, 2}, {9, 4, 4, 3}, {10, 4, 5, 2}};
  for (const Case& c : cases) {
    std::map<std::pair<std::uint64_t, bool>, std::uint64_t> outcomes;  // (pay, bonus): draws
    std::map<std::uint64_t, std::uint64_t> game, bonus{{0, 1}};
    std::vector<int> draw;
    std::vector<bool> used(static_cast<size_t>(c.numbers) + 1, false);
    std::function<void()> play = [&] {
      if (static_cast<int>(draw.size()) == c.balls) {
        const auto hits = static_cast<int>(
            std::count_if(draw.begin(), draw.end(), [&](int b) { return b <= c.spots; }));
        const auto pay = static_cast<std::uint64_t>(Paytable::multiplier(c.spots, hits));
        outcomes[{pay, pay > 0 && draw.back() <= c.spots}] += 1;
        game[pay] += 1;
        return;
      }
      for (int n = 1; n <= c.numbers; ++n) {
        if (used[static_cast<size_t>(n)]) continue;
        used[static_cast<size_t>(n)] = true;
        draw.push_back(n);
        play();
        draw.pop_back();
        used[static_cast<size_t>(n)] = false;
      }
    };
    play();
    for (int g = 0; g < c.bonusGames; ++g) {
      std::map<std::uint64_t, std::uint64_t> next;
      for (const auto& [total, ways] : bonus)
        for (const auto& [pay, draws] : game) next[total + 2 * pay] += ways * draws;
      bonus = next;
    }
    std::uint64_t bonusWays = 0;
    for (const auto& [total, ways] : bonus) bonusWays += ways;
    // One game's payout with its bonus, each draw weighted by every bonus that could follow it.
    std::map<std::uint64_t, std::uint64_t> result;
    std::uint64_t paying = 0, draws = 0;
    for (const auto& [outcome, n] : outcomes) {
      const auto& [pay, starts] = outcome;
      draws += n;
      paying += pay > 0 ? n : 0;
      if (!starts) {
        result[pay] += n * bonusWays;
        continue;
      }
      for (const auto& [total, ways] : bonus) result[pay + total] += n * ways;
    }

    const Spread spread = spreadOf(result);
    const odds::SpotOdds o = spotOdds(c.spots, {c.numbers, c.balls, c.bonusGames});
    const std::string name = std::to_string(c.numbers) + " numbers, " + std::to_string(c.balls) +
                             " balls, " + std::to_string(c.spots) + " spots";
    EXPECT_EQ(o.win, frac(paying, draws)) << name;
    EXPECT_EQ(o.withBonus, spread.mean) << name;
    EXPECT_EQ(o.variance, spread.second) << name;
    EXPECT_EQ(o.fourthCentral, spread.fourth) << name;
  }
}

TEST(OddsMath, TheVarianceIsTheLawOfTotalVarianceOverTheHits) {
  // Given H = h the game pays x_h and starts the bonus with chance q_h = h / 20 when it wins;
  // B, the bonus total, is twelve independent doubled games D. So
  //   Var[Y] = E[Var[Y | H]] + Var[E[Y | H]]
  //          = sum_h P(h) (q_h Var[B] + q_h (1 - q_h) E[B]^2) + sum_h P(h) (x_h + q_h E[B])^2 -
  //          E[Y]^2.
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) {
    Rational meanD, squareD;
    for (int h = 0; h <= s; ++h) {
      const auto d = static_cast<std::uint64_t>(2 * Paytable::multiplier(s, h));
      meanD = meanD + odds::hitChance(s, h) * frac(d, 1);
      squareD = squareD + odds::hitChance(s, h) * frac(d * d, 1);
    }
    const Rational meanB = frac(12, 1) * meanD;
    const Rational varianceB = frac(12, 1) * (squareD - meanD * meanD);
    Rational mean, withinHits, betweenHits;
    for (int h = 0; h <= s; ++h) {
      const Rational p = odds::hitChance(s, h);
      const auto x = static_cast<std::uint64_t>(Paytable::multiplier(s, h));
      const Rational q = x > 0 ? frac(static_cast<std::uint64_t>(h), 20) : Rational();
      const Rational given = frac(x, 1) + q * meanB;
      mean = mean + p * given;
      withinHits = withinHits + p * (q * varianceB + q * (frac(1, 1) - q) * meanB * meanB);
      betweenHits = betweenHits + p * given * given;
    }
    const odds::SpotOdds o = spotOdds(s);
    EXPECT_EQ(o.withBonus, mean) << s << " spots";
    EXPECT_EQ(o.variance, withinHits + betweenHits - mean * mean) << s << " spots";
  }
  // Three spots to the digit, and the spread a player feels: about 3.94 credits a credit bet.
  EXPECT_EQ(spotOdds(3).variance.decimal(6), "15.561386");
  EXPECT_EQ(spotOdds(3).variance.sqrtDecimal(6), "3.944792");
  EXPECT_EQ(spotOdds(10).variance.sqrtDecimal(6), "6.791647");
}

}  // namespace
}  // namespace vk
