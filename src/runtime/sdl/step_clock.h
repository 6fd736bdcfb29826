// The frame pacer's arithmetic: fixed-rate logic steps counted from a tick counter, the catch-up
// after a stall capped. Free of SDL (the pacer hands in SDL's counter) so it is tested on its own.
#pragma once

#include <cstdint>

namespace vk {

class StepClock {
 public:
  // Ticks per second of the counter, steps per second, the most steps one call may report, and
  // the counter now. The first step is due at once.
  StepClock(std::uint64_t ticksPerSecond, int hz, int maxCatchUp, std::uint64_t now);
  // Logic steps due since the last call (0 when the next one is not yet due), at most maxCatchUp:
  // after a stall the game goes on from where it was rather than racing through the time lost.
  int due(std::uint64_t now);
  // Milliseconds to sleep until the next step is due: 0 when one is due now, else at least 1.
  std::uint64_t sleepMs(std::uint64_t now) const;
  // Forgets the time passed (after a pause), so no catch-up burst follows.
  void reset(std::uint64_t now);

 private:
  std::uint64_t frequency_;
  std::uint64_t period_;
  std::uint64_t maxBacklog_;
  std::uint64_t last_;
  std::uint64_t backlog_;
};

}  // namespace vk
