// The mix's limiter: however many sounds pile up, no sample passes the ceiling; what is under it
// comes out untouched, only delayed; and the gain moves smoothly, never in a step.
#include "runtime/sdl/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vk {
namespace {

constexpr int kLook = 66;
constexpr float kCeiling = 0.8414f;

// `seconds` of stereo: a tone of `amp`, with `stack` copies of a sharp click of `clickAmp`
// starting together at `clickAt` (sounds started in one frame).
std::vector<float> signal(double seconds, double amp, int stack, double clickAmp, int clickAt) {
  const int frames = static_cast<int>(seconds * 44100);
  std::vector<float> s(static_cast<size_t>(2 * frames));
  for (int f = 0; f < frames; ++f) {
    double v = amp * std::sin(2 * M_PI * 440 * f / 44100.0);
    const int t = f - clickAt;
    if (t >= 0)
      v += stack * clickAmp * std::exp(-t / 400.0) * std::sin(2 * M_PI * 1800 * t / 44100.0 + 1);
    s[static_cast<size_t>(2 * f)] = static_cast<float>(v);
    s[static_cast<size_t>(2 * f + 1)] = static_cast<float>(-v);
  }
  return s;
}

// Runs the signal through the limiter in buffers of the mixer's size.
std::vector<float> limited(std::vector<float> s, MixLimiter& l) {
  const int frames = static_cast<int>(s.size() / 2);
  for (int f = 0; f < frames; f += 1024) l.process(s.data() + 2 * f, std::min(1024, frames - f));
  return s;
}

TEST(MixLimiter, NoPileOfSoundsPassesTheCeiling) {
  for (int stack : {1, 2, 5, 20}) {
    MixLimiter l = gameMixLimiter();
    const std::vector<float> out = limited(signal(0.5, 0.3, stack, 0.6, 5000), l);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, kCeiling) << stack << " clicks at once";
    EXPECT_GT(peak, 0.6f) << stack << " clicks at once: limited, not silenced";
  }
}

TEST(MixLimiter, UnderTheCeilingTheMixPassesUntouchedOnlyLate) {
  MixLimiter l = gameMixLimiter();
  const std::vector<float> in = signal(0.3, 0.8, 0, 0, 0);
  const std::vector<float> out = limited(in, l);
  EXPECT_EQ(l.deepestGain(), 1.0);
  for (size_t i = 2 * (kLook - 1); i < in.size(); ++i)
    ASSERT_EQ(out[i], in[i - 2 * (kLook - 1)]) << "sample " << i;
}

TEST(MixLimiter, TheGainRampsDownBeforeAPeakAndRecoversAfter) {
  // A steady tone under the ceiling, then a pile of clicks on it: the tone's envelope (its
  // output over its input, frame by frame) may change by at most 1/lookahead of the gain's
  // whole dip a frame, so the turn-down is a ramp, not a click.
  const int clickAt = 10000;
  const std::vector<float> in = signal(1.0, 0.3, 0, 0, 0);
  std::vector<float> withClicks = signal(1.0, 0.3, 5, 0.6, clickAt);
  MixLimiter l = gameMixLimiter();
  const std::vector<float> out = limited(withClicks, l);
  ASSERT_LT(l.deepestGain(), 0.5);
  const double dip = 1 - l.deepestGain();
  // Before the clicks reach the look-ahead the tone is untouched; at the end it is back near 1.
  for (int f = kLook - 1; f < clickAt - 2; ++f)
    ASSERT_EQ(out[static_cast<size_t>(2 * f)], in[static_cast<size_t>(2 * (f - kLook + 1))]);
  const int late = 44100 - 1;
  const double inLate = withClicks[static_cast<size_t>(2 * (late - kLook + 1))];
  EXPECT_NEAR(out[static_cast<size_t>(2 * late)] / inLate, 1.0, 0.01) << "recovered";
  // The gain itself, read where the input is large enough to divide by (not every frame).
  double last = 1;
  int lastFrame = -1;
  for (int f = clickAt - kLook; f < clickAt + kLook; ++f) {
    const double x = in[static_cast<size_t>(2 * (f - kLook + 1))];
    const double click = withClicks[static_cast<size_t>(2 * (f - kLook + 1))] - x;
    if (std::fabs(x) < 0.1 || std::fabs(click) > 1e-9) continue;
    const double g = out[static_cast<size_t>(2 * f)] / x;
    if (lastFrame >= 0) {
      EXPECT_LE(std::fabs(g - last), (f - lastFrame) * dip / kLook + 1e-5) << "frame " << f;
    }
    last = g;
    lastFrame = f;
  }
}

}  // namespace
}  // namespace vk
