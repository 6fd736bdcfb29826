// velmora-keno-odds: the exact odds and returns of every spot count, or a simulation beside them.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "game/paytable.h"
#include "odds_math.h"
#include "options.h"
#include "progress.h"
#include "report.h"
#include "simulation.h"

namespace {

using namespace vk::odds;

constexpr int kTablePlaces = 6;  // percentages to a millionth of a percent
constexpr int kCsvPlaces = 10;

void print(const Sheet& sheet, const Options& o) {
  if (o.csv)
    printCsv(sheet, std::cout);
  else
    printTable(sheet, std::cout);
}

int run(const Options& o) {
  std::vector<int> spots;
  for (int s = vk::Paytable::kMinSpots; s <= vk::Paytable::kMaxSpots; ++s)
    if (!o.spots || *o.spots == s) spots.push_back(s);
  const int places = o.csv ? kCsvPlaces : kTablePlaces;

  if (!o.simulate) {
    std::vector<SpotOdds> odds;
    for (int s : spots) odds.push_back(spotOdds(s));
    if (!o.csv)
      std::cout << "Exact odds of one game: 20 of the numbers 1 to 80 drawn, paid by the game's "
                   "paytable (pays: multiplier\nof the bet). A winning game whose last number is a "
                   "marked spot starts the bonus: 12 free games\npaying double.\n\n";
    print(exactSheet(odds, places), o);
    return 0;
  }

  std::vector<SimulationSettings> settings;
  for (int s : spots) settings.push_back({s, o.bet, *o.simulate, o.seed, o.fastTimers});
  std::vector<Tally> tallies;
  {
    const std::string label = spots.size() == 1 ? std::to_string(spots.front()) + " spots"
                                                : std::to_string(spots.front()) + " to " +
                                                      std::to_string(spots.back()) + " spots";
    ProgressBar bar(label, *o.simulate * spots.size());
    tallies = simulateEach(settings, [&](std::uint64_t done) { bar.update(done); });
  }
  std::vector<Measured> runs;
  for (size_t i = 0; i < spots.size(); ++i)
    runs.push_back({spotOdds(spots[i]), settings[i], std::move(tallies[i])});
  if (!o.csv)
    std::cout << *o.simulate << " games per spot count played on a headless game at a bet of "
              << o.bet << ", seed " << o.seed << (o.fastTimers ? ", fast timers" : "")
              << ".\nstd_error: the spread of the measured figure that the exact odds predict "
                 "for this many games\n(for the bonus value: bonuses); z = (measured - exact) / "
                 "std_error.\n\n";
  print(simulationSheet(runs, places), o);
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
