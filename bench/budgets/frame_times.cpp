// Reading --frame-times files.
#include "frame_times.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

namespace vk::bench {

bool addDrawFrames(const std::string& path, DrawFrames& into) {
  std::ifstream in(path);
  std::string line;
  long long previous = 0;
  bool any = false;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    unsigned long long frame = 0;
    long long ball = 0;
    size_t sprites = 0, texts = 0;
    double own = 0, renderer = 0;
    if (!(fields >> frame >> ball >> sprites >> texts >> own >> renderer)) continue;
    if (ball > 0 && ball <= 20) into.draw.push_back(own + renderer);
    if (ball > 0 && ball != previous) {
      any = true;
      into.ballOwn.push_back(own);
      into.ballRenderer.push_back(renderer);
      into.sprites = std::max(into.sprites, sprites);
      into.texts = std::max(into.texts, texts);
    }
    previous = ball;
  }
  return any;
}

double mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double largest(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace vk::bench
