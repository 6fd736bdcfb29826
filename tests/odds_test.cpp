// The odds tool: its exact arithmetic, its figures against hand-worked ones, and the program's
// table, CSV, simulation and argument checks.
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/odds/odds_math.h"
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

struct Outcome {
  int status;
  std::string out, err;
};

Outcome runOdds(const std::string& args) {
  test::TempDir dir;
  const std::string cmd =
      "'" VK_ODDS_BINARY "' " + args + " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(dir.file("out")),
          test::readFile(dir.file("err"))};
}

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> cells;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, sep)) cells.push_back(cell);
  if (!line.empty() && line.back() == sep) cells.emplace_back();
  return cells;
}

// The CSV as rows of named cells; every row must have the header's number of cells.
std::vector<std::map<std::string, std::string>> parseCsv(const std::string& text) {
  std::stringstream ss(text);
  std::string line;
  std::getline(ss, line);
  const std::vector<std::string> header = split(line, ',');
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(ss, line)) {
    const std::vector<std::string> cells = split(line, ',');
    EXPECT_EQ(cells.size(), header.size()) << line;
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

TEST(OddsTool, TableShowsEverySpotCountWithThePaytable) {
  const Outcome r = runOdds("");
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<int, int> hitRows;
  std::map<int, std::string> withBonus;
  std::stringstream ss(r.out);
  std::string line;
  while (std::getline(ss, line)) {
    std::stringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.size() < 4 || w[0].find_first_not_of("0123456789") != std::string::npos) continue;
    const int s = std::stoi(w[0]);
    if (w[1] == "hits") {
      EXPECT_EQ(std::stoi(w[3]), Paytable::multiplier(s, std::stoi(w[2]))) << line;
      hitRows[s] += 1;
    }
    if (line.find("return with bonus") != std::string::npos) withBonus[s] = w.back();
  }
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) {
    EXPECT_EQ(hitRows[s], s + 1) << s << " spots";
    EXPECT_EQ(withBonus[s], spotOdds(s).withBonus.decimal(6, 100)) << s << " spots";
  }
}

TEST(OddsTool, CsvHasOneRowLayout) {
  const Outcome r = runOdds("--csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "spots,figure,hits,pays,unit,exact,one_in");
  const auto rows = parseCsv(r.out);
  size_t expected = 0;  // per spot count: its hit counts and five more figures
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) expected += s + 1 + 5;
  EXPECT_EQ(rows.size(), expected);
  EXPECT_EQ(rows.front().at("exact"), "41.6504381694");  // no hit of 3: C(77,20) / C(80,20)
}

TEST(OddsTool, SimulationAgreesWithTheExactOdds) {
  const Outcome r = runOdds("--simulate 200 --spots 3 --bet 2 --seed 7 --fast-timers --csv");
  ASSERT_EQ(r.status, 0) << r.err;
  int checked = 0;
  double hitShares = 0;
  for (const auto& row : parseCsv(r.out)) {
    if (row.at("figure") == "games") {
      EXPECT_EQ(row.at("measured"), "200");
    }
    if (row.at("std_error").empty()) continue;
    const double exact = std::stod(row.at("exact"));
    const double measured = std::stod(row.at("measured"));
    const double error = std::stod(row.at("std_error"));
    EXPECT_LE(std::fabs(measured - exact), 5 * error) << row.at("figure") << " " << row.at("hits");
    if (row.at("figure") == "hits") hitShares += measured;
    ++checked;
  }
  EXPECT_EQ(checked, 4 + 5);  // four hit counts and five figures: a bonus came
  EXPECT_NEAR(hitShares, 100, 1e-6);
}

TEST(OddsTool, FastTimersChangeNoOutcome) {
  // Seed 94 brings a bonus within four ten-spot games.
  const std::string args = "--simulate 4 --spots 10 --seed 94 --csv";
  const Outcome slow = runOdds(args);
  const Outcome fast = runOdds(args + " --fast-timers");
  ASSERT_EQ(slow.status, 0) << slow.err;
  ASSERT_EQ(fast.status, 0) << fast.err;
  const auto a = parseCsv(slow.out);
  const auto b = parseCsv(fast.out);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string figure = a[i].at("figure");
    if (figure == "speed" || figure == "frames per game") continue;
    EXPECT_EQ(a[i], b[i]) << figure;
    if (figure == "bonus chance") {
      EXPECT_NE(a[i].at("measured"), "0.0000000000") << "pick a seed that brings a bonus";
    }
  }
}

TEST(OddsTool, BadArgumentsExitTwo) {
  for (const char* args :
       {"--spots 2", "--spots 11", "--spots", "--simulate 0", "--simulate 5x", "--simulate -3",
        "--simulate 1 --bet 0", "--simulate 1 --bet 11", "--bet 2", "--seed 4", "--fast-timers",
        "--simulate 1 --seed 18446744073709551616", "--spots 3 --spots 4", "--bogus", "extra"}) {
    const Outcome r = runOdds(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    EXPECT_NE(r.err.find("velmora-keno-odds: "), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace vk
