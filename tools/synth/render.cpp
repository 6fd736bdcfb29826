// Plays each note of a recipe into one buffer (wrapping round in a loop), then effects and level.
#include "render.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "effects.h"

namespace synth {
namespace {

const SineTable& sine() {
  static const SineTable table;
  return table;
}

double wrap01(double p) { return p - std::floor(p); }

double wave(Wave w, double phase, double dt, Noise& noise, const SineTable& table) {
  switch (w) {
    case Wave::Sine:
      return table.at(phase);
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Square: {
      double half = phase + 0.5;
      if (half >= 1) half -= 1;
      return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(half, dt);
    }
    case Wave::Saw:
      return 2 * phase - 1 - polyBlep(phase, dt);
    case Wave::Noise:
      return noise.next();
  }
  return 0;
}

// Attack, decay to sustain, hold while the note is down, release to silence; stepped one sample
// at a time (the decay and release curves are exponentials, kept as running products).
class Envelope {
 public:
  Envelope(const Voice& v, double gate, double rate)
      : v_(v),
        attackSamples_(v.attack * rate),
        gateSamples_(gate * rate),
        releaseSamples_(v.release * rate),
        decayStep_(v.decay > 0 ? std::exp(-5.0 / (v.decay * rate)) : 0),
        releaseStep_(v.release > 0 ? std::exp(-4.0 / (v.release * rate)) : 0) {}

  double next() {
    const double n = static_cast<double>(i_++);
    if (n < gateSamples_) {
      if (n < attackSamples_) {
        level_ = n / attackSamples_;
      } else {
        level_ = v_.sustain + (1 - v_.sustain) * fall_;
        fall_ *= decayStep_;
      }
      return level_;
    }
    if (releaseSamples_ <= 0) return 0;
    const double x = (n - gateSamples_) / releaseSamples_;
    if (x >= 1) return 0;
    const double out = level_ * tail_ * (1 - x);
    tail_ *= releaseStep_;
    return out;
  }

 private:
  const Voice& v_;
  double attackSamples_, gateSamples_, releaseSamples_, decayStep_, releaseStep_;
  long i_ = 0;
  double level_ = 0, fall_ = 1, tail_ = 1;
};

// A smooth random curve: a new target every 1/rate seconds, eased in with a cosine.
class Drift {
 public:
  Drift(std::uint32_t seed, double rate, double sampleRate)
      : noise_(seed), step_(rate / sampleRate), a_(noise_.next()), b_(noise_.next()) {}
  double next() {
    pos_ += step_;
    if (pos_ >= 1) {
      pos_ -= 1;
      a_ = b_;
      b_ = noise_.next();
    }
    double s = 0.5 - 0.5 * std::cos(3.141592653589793 * pos_);
    return a_ + (b_ - a_) * s;
  }

 private:
  Noise noise_;
  double step_, pos_ = 0, a_, b_;
};

// Per oscillator state of a sounding note.
struct Partial {
  double phase = 0;
  double hz = 0;
  double amp = 1;   // the partial's own fade
  double fade = 1;  // amp's factor per sample
};

void playNote(const Recipe& r, const Note& n, std::uint32_t seed, std::vector<double>& out) {
  const Voice& v = r.voices[static_cast<size_t>(n.voice)];
  const SineTable& table = sine();
  const double rate = r.rate;
  const double gate = n.len * r.secondsPerBeat();
  const double duration = gate + v.release;
  const long start = std::lround(n.at * r.secondsPerBeat() * rate);
  const long count = std::lround(duration * rate);
  const long size = static_cast<long>(out.size());
  const bool modulated = v.pitchTime > 0 || v.vibratoCents > 0 || v.wobbleCents > 0;

  std::vector<Partial> partials(v.oscs.size());
  for (size_t i = 0; i < v.oscs.size(); ++i) {
    partials[i].hz = n.hz * v.oscs[i].ratio * std::exp2(v.oscs[i].detuneCents / 1200);
    if (v.oscs[i].decay > 0) partials[i].fade = std::exp(-1.0 / (v.oscs[i].decay * rate));
  }
  Noise noise(seed);
  Drift drift(seed ^ 0x5bd1e995u, std::max(v.wobbleRate, 0.01), rate);
  OnePole low, high;
  BandPass band;
  const double highA = v.highpassHz > 0 ? OnePole::coefficient(v.highpassHz, rate) : 0;
  const double lowA0 = v.lowpassHz > 0 ? OnePole::coefficient(v.lowpassHz, rate) : 0;
  const double lowA1 = v.lowpassHz > 0 ? OnePole::coefficient(v.lowpassTo, rate) : 0;
  const double gain = v.gain * n.vel;
  Envelope envelope(v, gate, rate);
  double bandG = 0;
  double* mix = out.data();
  Partial* ps = partials.data();
  const Osc* os = v.oscs.data();
  const size_t partialCount = partials.size();
  const double* tab = table.data();
  const double perSample = 1.0 / rate;

  for (long i = 0; i < count; ++i) {
    long at = start + i;
    if (r.loop) {
      at %= size;
    } else if (at >= size) {
      break;
    }
    const double t = static_cast<double>(i) / rate;
    const double env = envelope.next();
    double bend = 1.0;
    if (modulated) {
      double cents = 0;
      if (t < v.pitchTime) cents += 100 * v.pitchFrom * (1 - t / v.pitchTime);
      if (v.vibratoCents > 0) cents += v.vibratoCents * table.at(wrap01(t * v.vibratoRate));
      if (v.wobbleCents > 0) cents += v.wobbleCents * drift.next();
      bend = std::exp2(cents / 1200);
    }
    // The oscillators, written out by hand: this loop is most of the synthesiser's time, and a
    // debug build calls every little helper for real.
    double x = 0;
    for (size_t k = 0; k < partialCount; ++k) {
      Partial& p = ps[k];
      double dt = p.hz * bend * perSample;
      if (dt > 0.5) dt = 0.5;
      double s;
      if (os[k].wave == Wave::Sine) {
        const double pos = p.phase * SineTable::kSize;
        const int j = static_cast<int>(pos);
        s = tab[j] + (tab[j + 1] - tab[j]) * (pos - j);
      } else {
        s = wave(os[k].wave, p.phase, dt, noise, table);
      }
      x += s * os[k].level * p.amp;
      p.amp *= p.fade;
      p.phase += dt;
      if (p.phase >= 1) p.phase -= 1;
    }
    const double sweep = duration > 0 ? t / duration : 0;
    if (v.highpassHz > 0) x -= high.lowpass(x, highA);
    if (v.lowpassHz > 0) x = low.lowpass(x, lowA0 + (lowA1 - lowA0) * sweep);
    if (v.bandpassHz > 0) {
      // The sweep moves slowly: a fresh coefficient every 16 samples is plenty.
      if ((i & 15) == 0)
        bandG = BandPass::coefficient(v.bandpassHz + (v.bandpassTo - v.bandpassHz) * sweep, rate);
      x = band.process(x, bandG, v.bandpassQ);
    }
    if (v.tremoloDepth > 0)
      x *= 1 - v.tremoloDepth * (0.5 + 0.5 * table.at(wrap01(t * v.tremoloRate)));
    mix[at] += x * env * gain;
  }
}

}  // namespace

std::vector<double> renderMix(const Recipe& r) {
  const size_t size = static_cast<size_t>(std::lround(r.length * r.secondsPerBeat() * r.rate));
  std::vector<double> mix(std::max<size_t>(size, 1), 0.0);
  for (size_t i = 0; i < r.notes.size(); ++i)
    playNote(r, r.notes[i], r.seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u + 1, mix);
  for (const Effect& e : r.effects) applyEffect(e, r.rate, r.loop, mix);
  if (!r.loop) {
    // A few milliseconds of fade, so a sound cut at its length ends without a click.
    const size_t fade = std::min(mix.size(), static_cast<size_t>(r.rate / 200));
    for (size_t i = 0; i < fade; ++i)
      mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
  }
  return mix;
}

namespace {

// The RMS of the part that sounds: the 10 ms blocks within 20 dB of the loudest block, so a
// short click and a long fanfare can be set to the same loudness.
double activeRms(const std::vector<double>& mix, int rate) {
  const size_t block = static_cast<size_t>(std::max(rate / 100, 1));
  std::vector<double> energies;
  for (size_t at = 0; at < mix.size(); at += block) {
    double e = 0;
    for (size_t i = at; i < std::min(at + block, mix.size()); ++i) e += mix[i] * mix[i];
    energies.push_back(e);
  }
  const double loudest = *std::max_element(energies.begin(), energies.end());
  double sum = 0;
  size_t count = 0;
  for (size_t b = 0; b < energies.size(); ++b)
    if (energies[b] >= loudest / 100) {
      sum += energies[b];
      count += std::min(block, mix.size() - b * block);
    }
  return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// Holds every sample under `ceiling` with a look-ahead limiter: the gain each sample needs, its
// minimum over the next 2 ms, averaged over 2 ms (so the gain is down before the peak arrives,
// and never above what any sample in reach needs), recovering over 60 ms.
void limit(std::vector<double>& mix, double ceiling, int rate) {
  const size_t n = mix.size(), ahead = static_cast<size_t>(std::max(rate / 500, 1));
  std::vector<double> need(n), low(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = std::fabs(mix[i]);
    need[i] = a > ceiling ? ceiling / a : 1.0;
  }
  for (size_t i = 0; i < n; ++i) {
    double m = 1;
    for (size_t j = i; j < std::min(n, i + ahead + 1); ++j) m = std::min(m, need[j]);
    low[i] = m;
  }
  const double recover = 1 - std::exp(-1.0 / (0.06 * rate));
  double sum = 0, gain = 1;
  for (size_t i = 0; i < n; ++i) {
    sum += low[i];
    if (i > ahead) sum -= low[i - ahead - 1];
    const double target = sum / static_cast<double>(std::min(i + 1, ahead + 1));
    gain = target < gain ? target : gain + (target - gain) * recover;
    mix[i] *= std::min(gain, need[i]);
  }
}

}  // namespace

std::vector<std::int16_t> render(const Recipe& r) {
  std::vector<double> mix = renderMix(r);
  double peak = 0, energy = 0;
  for (double x : mix) {
    peak = std::max(peak, std::fabs(x));
    energy += x * x;
  }
  double gain = 0;
  if (peak > 0) {
    gain = std::pow(10.0, r.peakDb / 20) / peak;
    const double rms = std::sqrt(energy / static_cast<double>(mix.size()));
    if (r.rmsDb < 0 && rms > 0) gain = std::min(gain, std::pow(10.0, r.rmsDb / 20) / rms);
    const double active = r.activeDb < 0 ? activeRms(mix, r.rate) : 0;
    if (active > 0) {
      // The part that sounds at its loudness; a transient above the peak is limited, rather than
      // the whole sound turned down for it.
      gain = std::pow(10.0, r.activeDb / 20) / active;
      for (double& x : mix) x *= gain;
      limit(mix, std::pow(10.0, r.peakDb / 20), r.rate);
      gain = 1;
    }
  }
  std::vector<std::int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    long v = std::lround(mix[i] * gain * 32767.0);
    samples[i] = static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
  }
  return samples;
}

}  // namespace synth
