// Folds a rendered score into a loop that joins without a seam, and sets its level.
#include "loop.h"

#include <algorithm>
#include <cmath>

namespace synth {

bool foldLoop(const Score& score, const Audio& in, std::vector<std::int16_t>& out,
              std::string& error) {
  const size_t channels = static_cast<size_t>(in.channels);
  const size_t frames = static_cast<size_t>(std::lround(score.loopSeconds() * in.rate));
  if (in.samples.size() / channels < frames) {
    error = "the rendering is shorter than the loop";
    return false;
  }
  std::vector<double> loop(frames * channels, 0.0);
  for (size_t i = 0; i < in.samples.size(); ++i) loop[i % loop.size()] += in.samples[i];
  double peak = 0, energy = 0;
  for (double x : loop) {
    peak = std::max(peak, std::fabs(x));
    energy += x * x;
  }
  const double rms = std::sqrt(energy / static_cast<double>(loop.size()));
  if (peak <= 0 || rms <= 0) {
    error = "the rendering is silent";
    return false;
  }
  const double gain =
      std::min(std::pow(10.0, score.rmsDb / 20) / rms, std::pow(10.0, score.peakDb / 20) / peak);
  out.resize(loop.size());
  for (size_t i = 0; i < loop.size(); ++i)
    out[i] = static_cast<std::int16_t>(
        std::clamp(std::lround(loop[i] * gain * 32767.0), -32767L, 32767L));
  return true;
}

}  // namespace synth
