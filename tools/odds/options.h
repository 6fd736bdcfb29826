// The odds tool's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk::odds {

struct Options {
  bool help = false;
  bool csv = false;
  std::optional<std::uint64_t> simulate;  // games to play per spot count
  std::optional<int> spots;               // one spot count; all of them when absent
  std::int64_t bet = 1;                   // credits bet on each simulated game
  std::uint64_t seed = 1;                 // fixed by default so that a run can be repeated
  std::optional<int> threads;             // one per core when absent
  std::optional<std::string> chart;       // an SVG file to draw the chart into
  bool fastTimers = false;
  bool world = false;  // every game through a headless world, frame by frame
};

// Reads the arguments after the program name. On a bad one returns nothing and says why in error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

std::string usage();

}  // namespace vk::odds
