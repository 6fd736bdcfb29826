// velmora-keno-odds: the par sheet of every spot count, a simulation beside it, and its chart.
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart.h"
#include "game/paytable.h"
#include "odds_math.h"
#include "options.h"
#include "progress.h"
#include "report.h"
#include "runtime/cores.h"
#include "simulation.h"

namespace {

using namespace vk::odds;

constexpr int kTablePlaces = 6;  // percentages to a millionth of a percent
constexpr int kCsvPlaces = 10;

// Both forms take the same sheet on standard output; the choice of `--csv` also sets the number of
// decimals, which run() fixes before the sheet is built.
void print(const Sheet& sheet, const Options& o) {
  if (o.csv)
    printCsv(sheet, std::cout);
  else
    printTable(sheet, std::cout);
}

// Opening truncates an existing file at once. The stream is tested once, after close(), because a
// failed open, write or final flush all leave it in a failed state; testing earlier would miss
// data still buffered.
void writeChart(const std::string& path, const std::vector<ChartPanel>& panels) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << chartSvg(panels);
  out.close();
  if (!out) throw std::runtime_error("cannot write the chart to " + path);
}

int run(const Options& o) {
  std::vector<int> spots;
  // With no `--spots` every count is kept, in rising order. A given count has passed the same
  // bounds in parseOptions, so the list is never empty, which front() and back() below rely on.
  for (int s = vk::Paytable::kMinSpots; s <= vk::Paytable::kMaxSpots; ++s)
    if (!o.spots || *o.spots == s) spots.push_back(s);
  const int places = o.csv ? kCsvPlaces : kTablePlaces;

  if (!o.simulate) {
    std::vector<SpotOdds> odds;
    for (int s : spots) odds.push_back(spotOdds(s));
    if (!o.csv)
      std::cout << "Exact odds of one game: 20 of the numbers 1 to 80 drawn, paid by the game's "
                   "paytable (pays: multiplier\nof the bet). A winning game whose last number is a "
                   "marked spot starts the bonus: 12 free games\npaying double. Hit frequency: "
                   "the game pays something. Variance and standard deviation: of\none game's "
                   "result per credit bet, its bonus included.\n\n";
    print(exactSheet(odds, places), o);
    if (o.chart) {
      std::vector<ChartPanel> panels;
      for (const SpotOdds& x : odds) panels.push_back({x, std::nullopt, 1});
      writeChart(*o.chart, panels);
    }
    return 0;
  }

  // The thread count takes part in the result: the same seed replays the same games only with the
  // same number of threads. That is why the count is printed with the seed further down.
  const int threads = o.threads.value_or(vk::usableCores());
  std::vector<SimulationSettings> settings;
  for (int s : spots) settings.push_back({s, o.bet, *o.simulate, o.seed, o.fastTimers, o.world});
  Run played;
  {
    const std::string label =
        (spots.size() == 1
             ? std::to_string(spots.front()) + " spots"
             : std::to_string(spots.front()) + " to " + std::to_string(spots.back()) + " spots") +
        ", " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
    // The total covers all spot counts: 1000 games at each of 3 to 10 spots make 8000. The inner
    // block ends the bar's life before anything goes to standard output.
    ProgressBar bar(label, *o.simulate * spots.size());
    played = simulateAll(settings, threads, [&](std::uint64_t done) { bar.update(done); });
  }
  std::vector<Measured> runs;
  std::vector<ChartPanel> panels;
  for (size_t i = 0; i < spots.size(); ++i) {
    // One index ties the three lists together, so tallies[i] must belong to settings[i], which was
    // built from spots[i].
    runs.push_back({spotOdds(spots[i]), settings[i], played.tallies[i]});
    panels.push_back({runs.back().odds, played.tallies[i], o.bet});
  }
  if (!o.csv)
    std::cout << *o.simulate << " games per spot count played "
              << (o.world ? "on headless games" : "through the game's rules") << " at a bet of "
              << o.bet << ", seed " << o.seed << ", " << threads
              << (threads == 1 ? " thread" : " threads")
              << (o.world && o.fastTimers ? ", fast timers" : "")
              << ".\nstd_error: the spread of the measured figure that the exact odds predict "
                 "for this many games\n(for the bonus value: bonuses); z = (measured - exact) / "
                 "std_error.\n\n";
  print(simulationSheet(runs, played, places), o);
  // The sheet is out before the chart is tried, so a chart that cannot be written still leaves the
  // figures printed, though the exit code becomes 1.
  if (o.chart) writeChart(*o.chart, panels);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "velmora-keno-odds: " << error << "\n" << usage();
    return 2;
  }
  // Help is looked at only after the whole line has parsed, so `--help` beside a bad argument
  // still ends with the error and exit code 2.
  if (options->help) {
    std::cout << usage();
    return 0;
  }
  try {
    return run(*options);
  } catch (const std::exception& e) {
    std::cerr << "velmora-keno-odds: " << e.what() << "\n";
    return 1;
  }
}
