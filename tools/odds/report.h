// The odds tool's output: exact and measured figures as rows that print as a table or as CSV.
#pragma once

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
// spots, figure, hits, pays, unit, exact, measured, std_error, z. The standard error is the
// spread that the exact odds predict for the games played, so a figure never seen still has one.
Sheet simulationSheet(const std::vector<Measured>& runs, int places);

void printTable(const Sheet& sheet, std::ostream& out);
void printCsv(const Sheet& sheet, std::ostream& out);

}  // namespace vk::odds
