// The odds tool's chart: the chance of each hit count, and the simulated frequencies over it, as
// SVG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "odds_math.h"
#include "simulation.h"

namespace vk::odds {

// One spot count of the chart: its exact odds, and what the games showed when some were played.
struct ChartPanel {
  SpotOdds odds;
  std::optional<Tally> tally;
  std::int64_t bet = 1;
};

// A chart of one panel, or a grid of them, as a standalone SVG document.
std::string chartSvg(const std::vector<ChartPanel>& panels);

}  // namespace vk::odds
