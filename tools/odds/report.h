// The odds tool's output: exact and measured figures as rows that print as a table or as CSV.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "odds_math.h"
#include "simulation.h"

namespace vk::odds {

// Rows of cells under one header; an empty row separates two spot counts.
struct Sheet {
  std::vector<std::string> header;
  std::vector<bool> alignRight;  // per column: numbers to the right, words to the left
  std::vector<std::vector<std::string>> rows;
};

// spots, figure, hits, pays, unit, exact, one_in; `places` decimals.
Sheet exactSheet(const std::vector<SpotOdds>& odds, int places);

struct Measured {
  SpotOdds odds;
  SimulationSettings settings;
  Tally tally;
};
// spots, figure, hits, pays, unit, exact, measured, std_error, z, then the threads and the
// speed of the whole run. The standard error is the spread that the exact odds predict for the
// games played, so a figure never seen still has one.
Sheet simulationSheet(const std::vector<Measured>& runs, const Run& run, int places);

// The sample variance of one game's result per credit bet (its bonus included); nothing below
// two games.
std::optional<Rational> measuredVariance(const Tally& t, std::int64_t bet);

// One figure of a spot count by its name ("return with bonus"), as the sheets show it: exact,
// and measured with its standard error when games were played (else those two are empty).
struct Shown {
  std::string exact, measured, error;
};
Shown showFigure(const SpotOdds& odds, const Tally* tally, std::int64_t bet,
                 const std::string& name, int places);

void printTable(const Sheet& sheet, std::ostream& out);
void printCsv(const Sheet& sheet, std::ostream& out);

}  // namespace vk::odds
