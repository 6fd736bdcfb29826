// The progress bar: a bar, the share done, the speed and the time left, on one redrawn line.
#include "progress.h"

#include <cstdio>

namespace vk::odds {
namespace {

constexpr double kQuietSeconds = 1.0;
constexpr double kRedrawSeconds = 0.1;
// Must not exceed the length of the string of # signs in draw, which the filled part is cut from.
constexpr int kBarWidth = 30;

}  // namespace

ProgressBar::ProgressBar(std::string label, std::uint64_t total)
    : label_(std::move(label)), total_(total) {}

// The redraw limit may have skipped the last update, so a bar that was shown is drawn once more
// with the final count. One that never appeared leaves no output at all.
ProgressBar::~ProgressBar() {
  if (!shown_) return;
  draw(done_, std::chrono::duration<double>(Clock::now() - start_).count());
  std::fputc('\n', stderr);
}

void ProgressBar::update(std::uint64_t done) {
  // Stored before the early returns, so the destructor has the latest count even when this call
  // draws nothing.
  done_ = done;
  const Clock::time_point now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - start_).count();
  if (seconds < kQuietSeconds) return;
  if (shown_ && std::chrono::duration<double>(now - lastDrawn_).count() < kRedrawSeconds) return;
  lastDrawn_ = now;
  shown_ = true;
  draw(done, seconds);
}

void ProgressBar::draw(std::uint64_t done, double seconds) {
  const double share = total_ > 0 ? static_cast<double>(done) / static_cast<double>(total_) : 1;
  const int filled = static_cast<int>(share * kBarWidth);
  const double speed = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  // The time left assumes the average speed so far: 250 of 1000 games in 5 seconds give 50 a
  // second and 15 seconds left, with 7 of 30 cells filled. The subtraction is unsigned, so done
  // must not exceed total_.
  const double left = speed > 0 ? static_cast<double>(total_ - done) / speed : 0;
  std::fprintf(stderr, "\r%s [%.*s%*s] %5.1f%%  %llu/%llu games  %.0f games/s  %.0f s left ",
               label_.c_str(), filled, "##############################", kBarWidth - filled, "",
               share * 100, static_cast<unsigned long long>(done),
               static_cast<unsigned long long>(total_), speed, left);
  std::fflush(stderr);
}

}  // namespace vk::odds
