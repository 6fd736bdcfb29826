// A progress bar on stderr for simulations long enough to wonder about.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vk::odds {

// Silent for the first second; then redrawn at most ten times a second, and finished with a
// line of its own.
class ProgressBar {
 public:
  ProgressBar(std::string label, std::uint64_t total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void update(std::uint64_t done);

 private:
  void draw(std::uint64_t done, double seconds);

  using Clock = std::chrono::steady_clock;
  std::string label_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastDrawn_{};
  bool shown_ = false;
};

}  // namespace vk::odds
