// The mix's limiter: for each frame the gain is the lowest any frame of the look-ahead window
// needs, let back up slowly, then averaged over the window, so it reaches each peak's gain exactly
// when the peak is played and changes by no more than 1/lookahead of a step a frame.
#include "runtime/sdl/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace vk {

MixLimiter::MixLimiter(int channels, int lookahead, float ceiling, int releaseFrames)
    : channels_(std::max(channels, 1)),
      lookahead_(std::max(lookahead, 1)),
      ceiling_(ceiling),
      release_(1 - std::exp(-1.0 / std::max(releaseFrames, 1))),
      delay_(static_cast<size_t>(channels_ * lookahead_), 0.0f),
      need_(static_cast<size_t>(lookahead_), 1.0),
      held_(static_cast<size_t>(lookahead_), 1.0) {}

void MixLimiter::process(float* samples, int frames) {
  const auto n = static_cast<size_t>(lookahead_);
  const auto ch = static_cast<size_t>(channels_);
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<size_t>(f) * ch;
    double peak = 0;
    for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(static_cast<double>(frame[c])));
    const auto slot = static_cast<size_t>(at_);
    need_[slot] = peak > ceiling_ ? ceiling_ / peak : 1.0;
    // The lowest need in the window, then the release: the gain may fall at once, and rises back
    // by a fraction of the way to 1 each frame.
    const double lowest = *std::min_element(need_.begin(), need_.end());
    released_ = std::min(lowest, released_ + (1 - released_) * release_);
    held_[slot] = released_;
    double gain = 0;
    for (double h : held_) gain += h;
    gain /= static_cast<double>(n);
    deepest_ = std::min(deepest_, gain);
    // Out goes the frame lookahead - 1 frames old, in comes this one: the ring of `lookahead`
    // frames holds the oldest in the slot this frame takes.
    const size_t oldest = (slot + 1) % n;
    for (size_t c = 0; c < ch; ++c) {
      const float in = frame[c];
      frame[c] = static_cast<float>(delay_[oldest * ch + c] * gain);
      delay_[slot * ch + c] = in;
    }
    at_ = static_cast<int>(oldest);
  }
}

MixLimiter gameMixLimiter() { return MixLimiter(2, 66, 0.8414f, 3528); }

}  // namespace vk
