// Fairness of the draw, tested as gaming labs test theirs: chi-square tests at 99 % confidence
// on whole draws of the game's own draw tick, and on the random source, each shown to catch a
// deliberately biased generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "game/draw.h"
#include "game/round.h"
#include "harness.h"

namespace vk {
namespace {

constexpr double kAlpha = 0.01;

// ---- statistics -------------------------------------------------------------------------------

// The upper tail Q(a, x) of the regularised incomplete gamma function.
double upperGamma(double a, double x) {
  if (x <= 0) return 1;
  const double lead = std::exp(-x + a * std::log(x) - std::lgamma(a));
  if (x < a + 1) {  // the series for P, then Q = 1 - P
    double term = 1 / a, sum = term;
    for (double n = a + 1; std::fabs(term) > sum * 1e-15; ++n) sum += term *= x / n;
    return 1 - sum * lead;
  }
  // Lentz's continued fraction for Q.
  double b = x + 1 - a, c = 1e300, d = 1 / b, h = d;
  for (int i = 1; i < 10000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    c = b + an / c;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1) < 1e-15) break;
  }
  return lead * h;
}

// The p-value of Pearson's chi-square statistic for observed against expected counts. Cells
// whose expectation is below five are pooled with their neighbours first, as the test requires.
double chiSquareP(const std::vector<double>& observed, const std::vector<double>& expected) {
  std::vector<double> o, e;
  double po = 0, pe = 0;
  for (size_t i = 0; i < observed.size(); ++i) {
    po += observed[i];
    pe += expected[i];
    if (pe >= 5) {
      o.push_back(po);
      e.push_back(pe);
      po = pe = 0;
    }
  }
  if (pe > 0 && !e.empty()) {
    o.back() += po;
    e.back() += pe;
  }
  double stat = 0;
  for (size_t i = 0; i < o.size(); ++i) stat += (o[i] - e[i]) * (o[i] - e[i]) / e[i];
  const double df = static_cast<double>(o.size()) - 1;
  return upperGamma(df / 2, stat / 2);
}

double logChoose(int n, int k) {
  return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

// P(k of the `marked` numbers among `drawn` balls from 80): the hypergeometric law.
std::vector<double> hypergeometric(int marked, int drawn) {
  std::vector<double> p(static_cast<size_t>(marked) + 1);
  for (int k = 0; k <= marked; ++k)
    p[static_cast<size_t>(k)] =
        std::exp(logChoose(marked, k) + logChoose(80 - marked, drawn - k) - logChoose(80, drawn));
  return p;
}

std::vector<double> scaled(std::vector<double> p, double n) {
  for (double& v : p) v *= n;
  return p;
}

// ---- generators that must fail ---------------------------------------------------------------

// Modulo bias with a small engine: 251 values folded onto the range, so the low values of
// every range that does not divide 251 come up more often.
class SmallEngineModulo final : public RandomSource {
 public:
  std::uint32_t upTo(std::uint32_t n) override {
    return static_cast<std::uint32_t>(engine_() % 251 % (std::uint64_t{n} + 1));
  }
  void seed(std::uint64_t v) override { engine_.seed(static_cast<std::uint32_t>(v)); }

 private:
  std::minstd_rand engine_{7};
};

// Modulo bias with a 32-bit engine: invisible on small ranges, gross on ranges near 2^32.
class Engine32Modulo final : public RandomSource {
 public:
  std::uint32_t upTo(std::uint32_t n) override {
    return static_cast<std::uint32_t>(engine_() % (std::uint64_t{n} + 1));
  }
  void seed(std::uint64_t v) override { engine_.seed(static_cast<std::uint32_t>(v)); }

 private:
  std::mt19937 engine_{7};
};

// Fair on every single draw, but one number in twenty echoes the previous draw.
class Echo final : public RandomSource {
 public:
  std::uint32_t upTo(std::uint32_t n) override {
    std::uint32_t v = fair_.upTo(n);
    if (history_.size() >= 40 && fair_.upTo(19) == 0) v = history_[history_.size() - 20] % (n + 1);
    history_.push_back(v);
    if (history_.size() > 64) history_.erase(history_.begin());
    return v;
  }
  void seed(std::uint64_t v) override { fair_.seed(v); }

 private:
  SeededRandom fair_{11};
  std::vector<std::uint32_t> history_;
};

// ---- whole draws through the game's own draw tick -------------------------------------------

struct Draws {
  std::vector<std::array<int, 20>> balls;  // in draw order
  std::vector<int> hits;                   // of the ticket 1..10 in each draw
};

// Runs `count` draws on a world of the game, with the numbers 1 to 10 marked.
Draws drawMany(RandomSource& random, int count) {
  test::TempDir dir;
  HeadlessPlatform platform(dir.path().string() + "/");
  platform.recordDrawing = false;
  auto world = makeWorld(platform, random, dir.file("savedata.ini"));
  GameState& g = world->state();
  Draws out;
  for (int d = 0; d < count; ++d) {
    for (int k = 1; k <= 80; ++k) g.n[static_cast<size_t>(k)] = k <= 10 ? Marked : Unmarked;
    g.z.fill(0);
    g.marked = 0;
    g.hit = 0;
    while (drawTick(*world) != Tick::Closing) {
    }
    std::array<int, 20> balls{};
    std::copy(g.z.begin() + 1, g.z.end(), balls.begin());
    out.balls.push_back(balls);
    out.hits.push_back(static_cast<int>(g.hit));
    platform.clearSounds();
  }
  return out;
}

// Each of the 80 numbers equally often: 79 degrees of freedom.
double numbersP(const Draws& d) {
  std::vector<double> seen(80, 0);
  for (auto& balls : d.balls)
    for (int b : balls) seen[static_cast<size_t>(b - 1)] += 1;
  const double each = 20.0 * static_cast<double>(d.balls.size()) / 80;
  return chiSquareP(seen, std::vector<double>(80, each));
}

// The smallest p-value over the twenty positions of the draw, each uniform over 80 numbers.
double positionsMinP(const Draws& d) {
  double least = 1;
  for (size_t pos = 0; pos < 20; ++pos) {
    std::vector<double> seen(80, 0);
    for (auto& balls : d.balls) seen[static_cast<size_t>(balls[pos] - 1)] += 1;
    const double each = static_cast<double>(d.balls.size()) / 80;
    least = std::min(least, chiSquareP(seen, std::vector<double>(80, each)));
  }
  return least;
}

// Hits of a ten-spot ticket against the hypergeometric law of 10 marked, 20 drawn.
double tenSpotHitsP(const Draws& d) {
  std::vector<double> seen(11, 0);
  for (int h : d.hits) seen[static_cast<size_t>(h)] += 1;
  return chiSquareP(seen, scaled(hypergeometric(10, 20), static_cast<double>(d.hits.size())));
}

// Numbers shared by consecutive draws against the hypergeometric law of 20 marked, 20 drawn: a
// draw that remembered the one before would share more.
double overlapP(const Draws& d) {
  std::vector<double> seen(21, 0);
  for (size_t i = 1; i < d.balls.size(); ++i) {
    int shared = 0;
    for (int a : d.balls[i])
      shared += std::count(d.balls[i - 1].begin(), d.balls[i - 1].end(), a) > 0;
    seen[static_cast<size_t>(shared)] += 1;
  }
  return chiSquareP(seen, scaled(hypergeometric(20, 20), static_cast<double>(d.balls.size() - 1)));
}

// upTo(n) over `samples` calls: every value for a small range, 64 buckets of (nearly) equal width
// for a range too large to count value by value.
double upToP(RandomSource& random, std::uint32_t n, int samples) {
  const std::uint64_t range = std::uint64_t{n} + 1;
  const std::uint64_t cells = std::min<std::uint64_t>(range, 64);
  std::vector<double> seen(cells, 0), expected(cells, 0);
  for (int i = 0; i < samples; ++i) seen[random.upTo(n) * cells / range] += 1;
  for (std::uint64_t c = 0; c < cells; ++c) {
    // Values v with floor(v * cells / range) == c: from ceil(c * range / cells) up.
    const std::uint64_t from = (c * range + cells - 1) / cells;
    const std::uint64_t to = ((c + 1) * range + cells - 1) / cells;
    expected[c] = static_cast<double>(to - from) / static_cast<double>(range) * samples;
  }
  return chiSquareP(seen, expected);
}

// ---- the tests -------------------------------------------------------------------------------

// 20 000 draws put 5 000 balls on each number (250 on each number at each position): enough for
// the tests to catch a number favoured by a tenth, and far more than the biased generator needs.
constexpr int kDraws = 20'000;
// The ten-spot law has cells as rare as 1 in 8 million; 100 000 draws give the pooled tail five.
constexpr int kTicketDraws = 100'000;

TEST(Fairness, TheStatisticsAreRight) {
  // Known quantiles: the 0.99 quantile of chi-square with 79 degrees of freedom is 111.144.
  EXPECT_NEAR(upperGamma(79 / 2.0, 111.144 / 2), 0.01, 1e-4);
  EXPECT_NEAR(upperGamma(1 / 2.0, 6.635 / 2), 0.01, 1e-4);
  double total = 0;
  for (double p : hypergeometric(10, 20)) total += p;
  EXPECT_NEAR(total, 1, 1e-12);
  EXPECT_NEAR(hypergeometric(10, 20)[10], 1.12211e-7, 1e-11);
}

TEST(Fairness, EveryNumberAndEveryPositionOfTheDrawIsUniform) {
  SeededRandom fair(20240312);
  const Draws d = drawMany(fair, kDraws);
  EXPECT_GE(numbersP(d), kAlpha);
  EXPECT_GE(positionsMinP(d), kAlpha / 20) << "twenty tests: each at a twentieth (Bonferroni)";

  SmallEngineModulo biased;
  const Draws b = drawMany(biased, kDraws);
  EXPECT_LT(numbersP(b), kAlpha) << "the test does not see a modulo bias";
  EXPECT_LT(positionsMinP(b), kAlpha / 20) << "the test does not see a modulo bias";
}

TEST(Fairness, TenSpotHitsFollowTheHypergeometricLaw) {
  SeededRandom fair(7);
  EXPECT_GE(tenSpotHitsP(drawMany(fair, kTicketDraws)), kAlpha);
  SmallEngineModulo biased;  // favours 1 to 11, the ticket's numbers
  EXPECT_LT(tenSpotHitsP(drawMany(biased, kTicketDraws)), kAlpha);
}

TEST(Fairness, ConsecutiveDrawsAreIndependent) {
  SeededRandom fair(99);
  EXPECT_GE(overlapP(drawMany(fair, kDraws)), kAlpha);
  Echo echo;
  const Draws e = drawMany(echo, kDraws);
  EXPECT_LT(overlapP(e), kAlpha) << "the test does not see draws that remember";
}

TEST(Fairness, UpToHasNoBiasOnRangesThatAreNotPowersOfTwo) {
  struct Case {
    std::uint32_t n;  // upTo(n): n + 1 values
    bool smallEngineFails, engine32Fails;
  } cases[] = {
      {1, true, false},       // 2 values
      {4, true, false},       // 5
      {79 - 1, true, false},  // 79
      {79, true, false},      // 80: the draw's own range
      // 2^31 + 1: a 32-bit engine folds on it almost exactly twice, so its bias (two values
      // in four billion) is beyond any sample; the small engine's is not.
      {(1u << 31), true, false},
      {3u * (1u << 30) - 1, true, true},  // 3 * 2^30: a 32-bit engine favours the lowest third
  };
  constexpr int kSamples = 2'000'000;
  for (const Case& c : cases) {
    SCOPED_TRACE("upTo(" + std::to_string(c.n) + ")");
    SeededRandom fair(c.n);
    EXPECT_GE(upToP(fair, c.n, kSamples), kAlpha);
    SmallEngineModulo small;
    if (c.smallEngineFails) {
      EXPECT_LT(upToP(small, c.n, kSamples), kAlpha) << "the test does not see a modulo bias";
    }
    Engine32Modulo wide;
    if (c.engine32Fails) {
      EXPECT_LT(upToP(wide, c.n, kSamples), kAlpha) << "the test does not see a modulo bias";
    }
  }
}

}  // namespace
}  // namespace vk
