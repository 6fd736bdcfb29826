// The odds tool as a program: its table and CSV, the simulation against the exact odds over
// threads and seeds, the chart, and its argument checks.
#include <sched.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/odds/odds_math.h"
#include "../tools/odds/simulation.h"
#include "game/paytable.h"
#include "harness.h"

namespace vk {
namespace {

using odds::BigUint;
using odds::Rational;
using odds::spotOdds;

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
  size_t expected = 0;  // per spot count: its hit counts and seven more figures
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) expected += s + 1 + 7;
  EXPECT_EQ(rows.size(), expected);
  EXPECT_EQ(rows.front().at("exact"), "41.6504381694");  // no hit of 3: C(77,20) / C(80,20)
  std::map<std::string, int> spreads;
  std::map<int, odds::SpotOdds> all;
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) all[s] = spotOdds(s);
  for (const auto& row : rows) {
    const odds::SpotOdds& o = all.at(std::stoi(row.at("spots")));
    if (row.at("figure") == "hit frequency") {
      EXPECT_EQ(row.at("exact"), o.win.decimal(10, 100));
      EXPECT_EQ(row.at("one_in"), Rational(o.win.den, o.win.num).decimal(2));
    }
    if (row.at("figure") == "variance") {
      EXPECT_EQ(row.at("exact"), o.variance.decimal(10));
    }
    if (row.at("figure") == "standard deviation") {
      EXPECT_EQ(row.at("exact"), o.variance.sqrtDecimal(10));
    }
    spreads[row.at("figure")] += 1;
  }
  EXPECT_EQ(spreads["variance"], 8);
  EXPECT_EQ(spreads["standard deviation"], 8);
}

TEST(OddsTool, SimulationAgreesWithTheExactOdds) {
  const Outcome r =
      runOdds("--simulate 200 --spots 3 --bet 2 --seed 7 --threads 2 --fast-timers --csv");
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
  EXPECT_EQ(checked, 4 + 7);  // four hit counts and seven figures: a bonus came
  EXPECT_NEAR(hitShares, 100, 1e-6);
}

TEST(OddsTool, SeveralThreadsAgreeWithTheSpreadAndTheReturns) {
  const Outcome r = runOdds("--simulate 30000 --spots 4 --threads 4 --seed 5 --fast-timers --csv");
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, double> z;
  for (const auto& row : parseCsv(r.out)) {
    if (row.at("spots") == "all") {
      const std::string expected = row.at("figure") == "threads" ? "4" : "30000";
      if (row.at("figure") != "speed") {
        EXPECT_EQ(row.at("measured"), expected) << row.at("figure");
      }
      continue;
    }
    if (row.at("z").empty()) continue;
    z[row.at("figure") + row.at("hits")] = std::stod(row.at("z"));
  }
  for (const char* figure : {"return to player", "return with bonus", "variance",
                             "standard deviation", "hit frequency", "bonus chance"}) {
    ASSERT_TRUE(z.count(figure)) << figure;
  }
  for (const auto& [figure, value] : z) EXPECT_LE(std::fabs(value), 3) << figure;
}

#ifdef __linux__
// Without --threads the tool runs one thread per core it may use, not per core of the machine:
// started held to two cores (as under `taskset -c`), it runs two.
TEST(OddsTool, ThreadsFollowTheCoresItMayUse) {
  cpu_set_t old, two;
  ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
  CPU_ZERO(&two);
  int kept = 0;
  for (int c = 0; c < CPU_SETSIZE && kept < 2; ++c)
    if (CPU_ISSET(c, &old)) {
      CPU_SET(c, &two);
      ++kept;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);  // the child inherits it
  const Outcome r = runOdds("--simulate 40 --spots 3 --fast-timers --csv");
  sched_setaffinity(0, sizeof old, &old);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string threads;
  for (const auto& row : parseCsv(r.out))
    if (row.at("spots") == "all" && row.at("figure") == "threads") threads = row.at("measured");
  EXPECT_EQ(threads, std::to_string(kept));
}
#endif

TEST(OddsTool, TheSameSeedAndThreadsPlayTheSameGames) {
  const auto measured = [](const std::string& args) {
    const Outcome r = runOdds(args + " --fast-timers --csv");
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> m;
    for (const auto& row : parseCsv(r.out))
      if (row.at("figure") != "speed")
        m[row.at("spots") + row.at("figure") + row.at("hits")] = row.at("measured");
    return m;
  };
  const auto first = measured("--simulate 600 --spots 6 --threads 3 --seed 11");
  EXPECT_EQ(measured("--simulate 600 --spots 6 --threads 3 --seed 11"), first);
  // Another split plays other games: the same number of them.
  const auto other = measured("--simulate 600 --spots 6 --threads 2 --seed 11");
  EXPECT_NE(other, first);
  EXPECT_EQ(other.at("6games"), "600");
  // More threads than games: the idle ones play nothing.
  EXPECT_EQ(measured("--simulate 2 --spots 6 --threads 5").at("allgames"), "2");
}

TEST(OddsTool, EverySpotCountSplitOverThreadsIsMergedWhole) {
  // Eight simulations in three parts each, 7 games split 3 + 2 + 2: every spot count gets its
  // own games, every one counted once.
  const Outcome r = runOdds("--simulate 7 --threads 3 --seed 3 --fast-timers --csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "spots,figure,hits,pays,unit,exact,measured,std_error,z");
  std::map<std::string, std::uint64_t> games, hitGames;
  for (const auto& row : parseCsv(r.out)) {
    if (row.at("figure") == "games") games[row.at("spots")] = std::stoull(row.at("measured"));
    // A share of 7 games in percent, back to a count of games.
    if (row.at("figure") == "hits")
      hitGames[row.at("spots")] += std::llround(std::stod(row.at("measured")) * 7 / 100);
  }
  EXPECT_EQ(games.at("all"), 8u * 7u);
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) {
    EXPECT_EQ(games.at(std::to_string(s)), 7u) << s << " spots";
    EXPECT_EQ(hitGames.at(std::to_string(s)), 7u) << s << " spots";
  }
}

// The fast simulation calls the rules the game's objects call and asks the random source as the
// draw does, so from the same seed and threads it counts exactly the games a world plays frame by
// frame, bonuses included, for every spot count.
TEST(OddsTool, TheRulesPlayTheGamesTheWorldPlays) {
  const auto measured = [](const std::string& args) {
    const Outcome r = runOdds("--simulate 400 --seed 21 --threads 2 --csv" + args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> m;
    for (const auto& row : parseCsv(r.out))
      if (row.at("figure") != "speed" && row.at("figure") != "frames per game")
        m[row.at("spots") + " " + row.at("figure") + " " + row.at("hits")] = row.at("measured");
    return m;
  };
  const auto rules = measured(""), world = measured(" --world --fast-timers");
  EXPECT_EQ(rules, world);
  EXPECT_EQ(rules.at("all games "), "3200");
  int bonusesSeen = 0;
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s)
    if (rules.at(std::to_string(s) + " bonus chance ") != "0.0000000000") ++bonusesSeen;
  EXPECT_GE(bonusesSeen, 6) << "pick a seed that brings bonuses";
}

// Two million games of every spot count through the rules agree with the exact par sheet: every
// figure within 3 standard errors.
TEST(OddsTool, ManyGamesAgreeWithTheParSheet) {
  const Outcome r = runOdds("--simulate 2000000 --seed 1 --threads 4 --csv");
  ASSERT_EQ(r.status, 0) << r.err;
  int checked = 0;
  for (const auto& row : parseCsv(r.out)) {
    if (row.at("spots") == "all" && row.at("figure") == "games") {
      EXPECT_EQ(row.at("measured"), "16000000");
    }
    if (row.at("z").empty()) continue;
    EXPECT_LE(std::fabs(std::stod(row.at("z"))), 3)
        << row.at("spots") << " " << row.at("figure") << " " << row.at("hits");
    ++checked;
  }
  EXPECT_GE(checked, 8 * 7);
}

TEST(OddsTool, FastTimersChangeNoOutcome) {
  // Seed 8 brings a bonus within four ten-spot games.
  const std::string args = "--simulate 4 --spots 10 --seed 8 --threads 1 --world --csv";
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

// Why the text is not a well-formed document, or "": every element closed in order, every
// attribute quoted, no stray markup in the text between.
std::string malformedXml(const std::string& text) {
  std::vector<std::string> open;
  bool rootClosed = false;
  size_t at = 0;
  if (text.rfind("<?xml", 0) == 0) at = text.find("?>") + 2;
  for (size_t lt = text.find('<', at); lt != std::string::npos; lt = text.find('<', at)) {
    const std::string between = text.substr(at, lt - at);
    if (between.find('>') != std::string::npos) return "a stray > before " + text.substr(lt, 20);
    const size_t gt = text.find('>', lt);
    if (gt == std::string::npos) return "a tag never ends";
    const std::string tag = text.substr(lt + 1, gt - lt - 1);
    at = gt + 1;
    if (std::count(tag.begin(), tag.end(), '"') % 2 != 0) return "an unquoted <" + tag + ">";
    if (tag.front() == '/') {
      if (open.empty() || open.back() != tag.substr(1)) return "</" + tag.substr(1) + "> unopened";
      open.pop_back();
      rootClosed = open.empty();
      continue;
    }
    if (open.empty() && rootClosed) return "a second root";
    if (tag.back() == '/') continue;
    open.push_back(tag.substr(0, tag.find_first_of(" \n")));
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  if (text.find_first_not_of(" \n", at) != std::string::npos) return "text after the root";
  return "";
}

size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The exact chart, and a chart that cannot be written: cheap enough for every pass.
TEST(OddsTool, ChartDrawsEveryHitCountAndTheSpread) {
  test::TempDir dir;
  const std::string exact = dir.file("exact.svg");
  ASSERT_EQ(runOdds("--spots 10 --chart '" + exact + "'").status, 0);
  const std::string ten = test::readFile(exact);
  ASSERT_EQ(ten.rfind("<?xml", 0), 0u);
  EXPECT_EQ(malformedXml(ten), "");
  EXPECT_NE(malformedXml(ten.substr(0, ten.size() - 8)), "") << "the check itself must catch it";
  // One bar per hit count: seven of ten spots pay (4 to 10 hits), four do not.
  EXPECT_EQ(occurrences(ten, "fill=\"#e2a72e\""), 7u + 1u);  // and the legend's swatch
  EXPECT_EQ(occurrences(ten, "fill=\"#b9c1cc\""), 4u + 1u);
  EXPECT_NE(ten.find(spotOdds(10).withBonus.decimal(4, 100) + " %"), std::string::npos);
  EXPECT_NE(ten.find(spotOdds(10).variance.sqrtDecimal(4)), std::string::npos);
  EXPECT_EQ(ten.find("simulated"), std::string::npos);

  const Outcome bad = runOdds("--chart '" + dir.file("no-such-folder/chart.svg") + "'");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("cannot write the chart"), std::string::npos);
}

// The simulated frequencies over the chart, for one spot count and for all: it plays games, so
// it runs in the release pass only (more than a minute under the sanitizers).
TEST(OddsTool, ChartMarksTheSimulatedFrequencies) {
  test::TempDir dir;
  const std::string simulated = dir.file("simulated.svg");
  const Outcome r =
      runOdds("--simulate 50 --spots 3 --threads 2 --fast-timers --chart '" + simulated + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string three = test::readFile(simulated);
  EXPECT_EQ(malformedXml(three), "");
  EXPECT_NE(three.find("simulated frequency, 50 games"), std::string::npos);
  // A marker over each of the four bars of three spots: a whisker each, and a mark or a ring.
  EXPECT_EQ(occurrences(three, "stroke-width=\"1.5\""), 4u);

  // Every spot count, one panel each with its own figures.
  const std::string all = dir.file("all.svg");
  ASSERT_EQ(runOdds("--simulate 16 --threads 3 --fast-timers --chart '" + all + "'").status, 0);
  const std::string grid = test::readFile(all);
  EXPECT_EQ(malformedXml(grid), "");
  EXPECT_NE(grid.find("16 games per spot count"), std::string::npos);
  for (int s = Paytable::kMinSpots; s <= Paytable::kMaxSpots; ++s) {
    EXPECT_EQ(occurrences(grid, ">" + std::to_string(s) + " spots</text>"), 1u) << s << " spots";
    EXPECT_NE(grid.find(spotOdds(s).variance.sqrtDecimal(4) + "</text>"), std::string::npos)
        << s << " spots";
  }
}

TEST(OddsTool, BadArgumentsExitTwo) {
  for (const char* args : {"--spots 2",
                           "--spots 11",
                           "--spots",
                           "--simulate 0",
                           "--simulate 5x",
                           "--simulate -3",
                           "--simulate 1 --bet 0",
                           "--simulate 1 --bet 11",
                           "--bet 2",
                           "--seed 4",
                           "--fast-timers",
                           "--simulate 1 --seed 18446744073709551616",
                           "--spots 3 --spots 4",
                           "--bogus",
                           "extra",
                           "--threads 2",
                           "--simulate 1 --threads 0",
                           "--simulate 1 --threads 1025",
                           "--simulate 1 --threads",
                           "--chart",
                           "--chart --csv"}) {
    const Outcome r = runOdds(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    EXPECT_NE(r.err.find("velmora-keno-odds: "), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace vk
