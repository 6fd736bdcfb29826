// StepClock: the backlog of ticks, spent a step period at a time.
#include "runtime/sdl/step_clock.h"

#include <algorithm>

namespace vk {

StepClock::StepClock(std::uint64_t ticksPerSecond, int hz, int maxCatchUp, std::uint64_t now)
    : frequency_(ticksPerSecond),
      period_(std::max<std::uint64_t>(1, ticksPerSecond / static_cast<std::uint64_t>(hz))),
      maxBacklog_(period_ * static_cast<std::uint64_t>(maxCatchUp)),
      last_(now),
      backlog_(period_) {}

int StepClock::due(std::uint64_t now) {
  backlog_ += now - last_;
  last_ = now;
  if (backlog_ > maxBacklog_) backlog_ = maxBacklog_;  // after a stall: no long catch-up
  const std::uint64_t steps = backlog_ / period_;
  backlog_ -= steps * period_;
  return static_cast<int>(steps);
}

std::uint64_t StepClock::sleepMs(std::uint64_t now) const {
  const std::uint64_t pending = backlog_ + (now - last_);
  if (pending >= period_) return 0;
  return std::max<std::uint64_t>(1, (period_ - pending) * 1000 / frequency_);
}

void StepClock::reset(std::uint64_t now) {
  last_ = now;
  backlog_ = 0;
}

}  // namespace vk
