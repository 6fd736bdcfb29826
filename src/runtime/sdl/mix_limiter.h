// The mix's last stage: a look-ahead peak limiter on the summed float output, so sounds that start
// together (a bonus's first frame, presses a frame apart) never clip, whatever their number.
// Free of SDL (the mixer's post-mix hook hands it each buffer) so it is tested on its own.
#pragma once

#include <vector>

namespace vk {

class MixLimiter {
 public:
  // Interleaved frames of `channels` samples; no output sample beyond `ceiling` (full scale 1).
  // The output is the input `lookahead` - 1 frames late: the gain starts down that early, so a
  // peak is met by a smooth ramp, never by a step. After a peak the gain comes back up with the
  // time constant `releaseFrames`.
  MixLimiter(int channels, int lookahead, float ceiling, int releaseFrames);
  // Limits `frames` frames in place.
  void process(float* samples, int frames);
  // The lowest gain applied so far (1 when nothing needed limiting).
  double deepestGain() const { return deepest_; }

 private:
  int channels_, lookahead_;
  double ceiling_, release_;
  std::vector<float> delay_;  // the last lookahead - 1 input frames, a ring
  std::vector<double> need_;  // the gain each of the last `lookahead` frames needs, a ring
  std::vector<double> held_;  // the windowed, released gain of the last `lookahead` frames
  int at_ = 0;                // the ring's next slot
  double released_ = 1;       // the last windowed gain after release
  double deepest_ = 1;
};

// The limiter the game's mix runs through: 44.1 kHz stereo, 1.5 ms of look-ahead, a ceiling at
// -1.5 dBFS (under the -1 dBFS every sound file keeps), and 80 ms of release.
MixLimiter gameMixLimiter();

}  // namespace vk
