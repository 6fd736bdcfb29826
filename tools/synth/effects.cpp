// The echo and the reverb (four damped combs into two all-passes, the classic small room).
#include "effects.h"

#include <cmath>
#include <cstddef>

namespace synth {
namespace {

class Delay {
 public:
  explicit Delay(size_t length) : buffer_(length < 1 ? 1 : length, 0.0) {}
  double read() const { return buffer_[pos_]; }
  void write(double x) {
    buffer_[pos_] = x;
    pos_ = pos_ + 1 == buffer_.size() ? 0 : pos_ + 1;
  }

 private:
  std::vector<double> buffer_;
  size_t pos_ = 0;
};

class Echo {
 public:
  Echo(const Effect& e, int rate)
      : line_(static_cast<size_t>(std::lround(e.time * rate))),
        feedback_(e.feedback),
        mix_(e.mix) {}
  double process(double x) {
    double delayed = line_.read();
    line_.write(x + delayed * feedback_);
    return x + delayed * mix_;
  }

 private:
  Delay line_;
  double feedback_, mix_;
};

// Four damped combs into two all-passes. The delay lines share one buffer and are walked with
// raw indices: this runs for every sample of a 30-second loop, twice, in debug builds too.
class Reverb {
 public:
  Reverb(const Effect& e, int rate) : feedback_(0.7 + 0.28 * e.size), damp_(e.damp), mix_(e.mix) {
    static constexpr int kLengths[kLines] = {1116, 1277, 1422, 1557, 556, 341};  // at 44.1 kHz
    size_t start = 0;
    for (int i = 0; i < kLines; ++i) {
      long n = std::lround(kLengths[i] * rate / 44100.0);
      length_[i] = static_cast<size_t>(n < 1 ? 1 : n);
      start_[i] = start;
      start += length_[i];
    }
    pool_.assign(start, 0.0);
  }
  double process(double x) {
    double* buf = pool_.data();
    const double in = x * 0.25;
    double wet = 0;
    for (int i = 0; i < kCombs; ++i) {
      double& cell = buf[start_[i] + pos_[i]];
      const double y = cell;
      store_[i] = y * (1 - damp_) + store_[i] * damp_;
      cell = in + store_[i] * feedback_;
      wet += y;
      if (++pos_[i] == length_[i]) pos_[i] = 0;
    }
    for (int i = kCombs; i < kLines; ++i) {
      double& cell = buf[start_[i] + pos_[i]];
      const double buffered = cell;
      cell = wet + buffered * 0.5;
      wet = buffered - wet;
      if (++pos_[i] == length_[i]) pos_[i] = 0;
    }
    return x * (1 - 0.5 * mix_) + wet * mix_;
  }

 private:
  static constexpr int kCombs = 4, kLines = 6;
  std::vector<double> pool_;
  size_t start_[kLines]{}, length_[kLines]{}, pos_[kLines]{};
  double store_[kCombs]{};
  double feedback_, damp_, mix_;
};

template <typename Fx>
void run(Fx fx, bool loop, std::vector<double>& mix) {
  // The first of two passes only fills the effect with the loop's end; the second is kept.
  if (loop)
    for (double x : mix) fx.process(x);
  for (double& x : mix) x = fx.process(x);
}

}  // namespace

void applyEffect(const Effect& effect, int rate, bool loop, std::vector<double>& mix) {
  if (effect.kind == EffectKind::Echo) {
    run(Echo(effect, rate), loop, mix);
  } else {
    run(Reverb(effect, rate), loop, mix);
  }
}

}  // namespace synth
