// The small building blocks the renderer plays notes with: noise, oscillators, filters.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace synth {

inline constexpr double kTwoPi = 6.283185307179586;

// xorshift32: fast, and the same numbers for the same seed on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  double next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// One cycle of a sine in a table, read with linear interpolation: cheap enough that a debug
// build renders the music in well under a second.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[static_cast<size_t>(i)] = std::sin(kTwoPi * i / kSize);
  }
  const double* data() const { return table_.data(); }
  double at(double phase) const {  // phase 0..1
    double pos = phase * kSize;
    int i = static_cast<int>(pos);
    double f = pos - i;
    const double* t = table_.data() + i;
    return t[0] + (t[1] - t[0]) * f;
  }

 private:
  std::array<double, kSize + 1> table_{};
};

// The polyBLEP correction that takes the worst aliasing out of a naive saw or square.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

struct OnePole {
  double y = 0;
  double lowpass(double x, double a) { return y += a * (x - y); }
  static double coefficient(double hz, double rate) { return 1.0 - std::exp(-kTwoPi * hz / rate); }
};

// A state-variable filter (topology-preserving form), used for its band-pass output.
struct BandPass {
  double ic1 = 0, ic2 = 0;
  static double coefficient(double hz, double rate) {
    return std::tan(3.141592653589793 * std::fmin(hz, rate * 0.45) / rate);
  }
  double process(double x, double g, double q) {
    double k = 1.0 / q;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double v1 = a1 * (ic1 + g * (x - ic2));
    double v2 = ic2 + g * v1;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return v1 * k;  // unity gain at the centre
  }
};

}  // namespace synth
