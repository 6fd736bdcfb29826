// SDL2 backend, pacing: fixed-rate logic steps on SDL's performance counter, catch-up capped.
#pragma once

#include "runtime/sdl/step_clock.h"

namespace vk {

class FramePacer {
 public:
  explicit FramePacer(int hz = 60, int maxCatchUp = 4);
  // Logic steps due since the last call (0 when the next one is not yet due).
  int due();
  // Sleeps until the next step is due (at least 1 ms); never spins.
  void sleep() const;
  // Forgets the time passed (after a pause), so no catch-up burst follows.
  void reset();

 private:
  StepClock clock_;
};

}  // namespace vk
