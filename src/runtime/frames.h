// The frame clock: every time the game names is counted in frames at this rate.
#pragma once

namespace vk {

inline constexpr int kFramesPerSecond = 60;

// Seconds to frames, rounded to the nearest frame. Every time the game uses
// (0.1 s, 0.2 s, 0.5 s, 0.75 s, 2 s, 5 s) is a whole number of frames at 60 Hz.
constexpr int secondsToFrames(double seconds) {
  double f = seconds * kFramesPerSecond;
  return static_cast<int>(f < 0 ? f - 0.5 : f + 0.5);
}

}  // namespace vk
