// Sound measurements (measure.h).
#include "measure.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vk::sound {
namespace {

constexpr double kPi = 3.141592653589793;

double db(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -200; }

// One second-order section of the Butterworth high-pass (RBJ's form, as the bilinear transform
// gives it).
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  Biquad(double hz, double q, double rate) {
    const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    b0 = (1 + c) / 2 / a0;
    b1 = -(1 + c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

double energyOf(const std::vector<double>& s, size_t from, size_t to) {
  double e = 0;
  for (size_t i = from; i < to; ++i) e += s[i] * s[i];
  return e;
}

}  // namespace

bool decodeOgg(const std::string& path, Decoded& out, std::string& error) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    error = path + ": not an Ogg Vorbis file";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  out.rate = static_cast<int>(info->rate);
  out.channels = info->channels;
  out.samples.clear();
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames < 0) {
      error = path + ": damaged Vorbis data";
      ov_clear(&file);
      return false;
    }
    if (frames == 0) break;
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][f]);
  }
  ov_clear(&file);
  if (out.samples.empty()) {
    error = path + ": no samples";
    return false;
  }
  return true;
}

std::vector<double> speaker(const Decoded& d, bool loop) {
  const size_t ch = static_cast<size_t>(d.channels);
  std::vector<double> out(d.samples.size());
  // A 4th-order Butterworth: two sections with the Q of its pole pairs.
  for (size_t c = 0; c < ch; ++c) {
    Biquad a(300, 0.54119610, d.rate), b(300, 1.30656296, d.rate);
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
      for (size_t i = c; i < d.samples.size(); i += ch) out[i] = b.run(a.run(d.samples[i]));
  }
  return out;
}

Levels measure(const Decoded& d, bool loop) {
  Levels l;
  const size_t ch = static_cast<size_t>(d.channels);
  const size_t frames = d.samples.size() / ch;
  l.seconds = d.seconds();
  double peak = 0, total = 0;
  for (double x : d.samples) {
    peak = std::max(peak, std::fabs(x));
    total += x * x;
  }
  l.peakDb = db(peak);
  l.weightDb = 10 * std::log10(std::max(total / d.channels / d.rate, 1e-20));

  const std::vector<double> heard = speaker(d, loop);
  const size_t block = ch * static_cast<size_t>(d.rate / 100);
  std::vector<double> energies;
  for (size_t at = 0; at < d.samples.size(); at += block)
    energies.push_back(energyOf(d.samples, at, std::min(at + block, d.samples.size())));
  const double loudest = *std::max_element(energies.begin(), energies.end());
  double active = 0, activeHeard = 0;
  size_t count = 0;
  for (size_t b = 0; b < energies.size(); ++b) {
    if (energies[b] < loudest / 100) continue;  // more than 20 dB under the loudest block
    const size_t at = b * block, end = std::min(at + block, d.samples.size());
    active += energies[b];
    activeHeard += energyOf(heard, at, end);
    count += end - at;
  }
  l.activeDb = db(std::sqrt(active / static_cast<double>(count)));
  l.speakerDb = db(std::sqrt(activeHeard / static_cast<double>(count)));
  l.lossDb = l.activeDb - l.speakerDb;

  if (loop && frames > 2) {
    std::vector<double> steps;
    steps.reserve(d.samples.size());
    for (size_t i = ch; i < d.samples.size(); ++i)
      steps.push_back(std::fabs(d.samples[i] - d.samples[i - ch]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                     steps.end());
    l.typicalStep = steps[steps.size() * 999 / 1000];
    for (size_t c = 0; c < ch; ++c)
      l.seamJump =
          std::max(l.seamJump, std::fabs(d.samples[c] - d.samples[d.samples.size() - ch + c]));
    const size_t quarter = std::min(ch * static_cast<size_t>(d.rate), d.samples.size() / 2);
    const double end = energyOf(d.samples, d.samples.size() - quarter, d.samples.size());
    const double start = energyOf(d.samples, 0, quarter);
    l.seamBumpDb = std::fabs(10 * std::log10(std::max(end, 1e-20) / std::max(start, 1e-20)));
  }
  return l;
}

bool measureAll(const std::string& dir, const std::vector<std::pair<std::string, bool>>& sounds,
                std::vector<Row>& rows, std::string& error) {
  rows.clear();
  for (const auto& [name, music] : sounds) {
    Decoded d;
    if (!decodeOgg(dir + "/" + name + ".ogg", d, error)) return false;
    rows.push_back({name, music, d.channels, d.rate, measure(d, music)});
  }
  return true;
}

namespace {

std::string fixed(double v, int digits = 1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

}  // namespace

std::vector<std::string> faults(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  double loudest = -200, quietest = 0;
  const Row* win = nullptr;
  const Row* jackpot = nullptr;
  for (const Row& r : rows) {
    const Levels& l = r.levels;
    const std::string at = r.name + ": ";
    if (l.peakDb > kMaxPeakDb) out.push_back(at + "peak " + fixed(l.peakDb, 2) + " dBFS");
    if (r.rate != 44100) out.push_back(at + std::to_string(r.rate) + " Hz, not 44100");
    if (r.music) {
      if (r.channels != 2)
        out.push_back(at + "music in " + std::to_string(r.channels) + " channels");
      if (l.lossDb > kMaxMusicLossDb)
        out.push_back(at + "loses " + fixed(l.lossDb) + " dB on a phone");
      if (l.seconds < kMusicMinSeconds || l.seconds > kMusicMaxSeconds)
        out.push_back(at + "a loop of " + fixed(l.seconds) + " s");
      if (l.seamJump > l.typicalStep)
        out.push_back(at + "the seam steps " + fixed(l.seamJump, 4) +
                      ", more than the loop's own " + fixed(l.typicalStep, 4));
      if (l.seamBumpDb > kMaxSeamBumpDb)
        out.push_back(at + "a bump of " + fixed(l.seamBumpDb) + " dB at the seam");
    } else {
      if (r.channels < 1 || r.channels > 2)
        out.push_back(at + std::to_string(r.channels) + " channels");
      if (l.lossDb > kMaxEffectLossDb)
        out.push_back(at + "loses " + fixed(l.lossDb) + " dB on a phone");
      loudest = std::max(loudest, l.activeDb);
      quietest = std::min(quietest, l.activeDb);
      if (r.name == "Win") win = &r;
      if (r.name == "WinJackpot") jackpot = &r;
    }
  }
  if (loudest - quietest > kEffectSpreadDb)
    out.push_back("the effects span " + fixed(loudest - quietest) + " dB, from " + fixed(quietest) +
                  " to " + fixed(loudest) + " dBFS");
  for (const Row& r : rows) {
    if (!r.music) continue;
    const double under = quietest - r.levels.activeDb, most = loudest - r.levels.activeDb;
    if (under < kMusicUnderMinDb || most > kMusicUnderMaxDb)
      out.push_back(r.name + ": " + fixed(under) + " to " + fixed(most) + " dB under the effects");
  }
  if (win != nullptr && jackpot != nullptr &&
      (jackpot->levels.weightDb <= win->levels.weightDb ||
       jackpot->levels.seconds <= win->levels.seconds))
    out.push_back("WinJackpot is no weightier or longer than Win");
  // A win is an event, a loss a soft close: each loss sound under Win in level and in weight and
  // no longer; the big win's layer louder, weightier and longer than Win.
  auto named = [&](const char* name) -> const Row* {
    for (const Row& r : rows)
      if (r.name == name) return &r;
    return nullptr;
  };
  for (const char* loss : {"Lose", "Ghostly"}) {
    const Row* l = named(loss);
    if (win == nullptr || l == nullptr) continue;
    if (win->levels.activeDb - l->levels.activeDb < kLossUnderWinDb ||
        win->levels.weightDb - l->levels.weightDb < kLossLighterDb ||
        l->levels.seconds > win->levels.seconds)
      out.push_back(std::string(loss) + " is not under Win: " + fixed(l->levels.activeDb) +
                    " dBFS, energy " + fixed(l->levels.weightDb) + " dB, " +
                    fixed(l->levels.seconds, 2) + " s");
  }
  const Row* big = named("BigWin");
  if (win != nullptr && big != nullptr &&
      (big->levels.activeDb < win->levels.activeDb ||
       big->levels.weightDb <= win->levels.weightDb || big->levels.seconds <= win->levels.seconds))
    out.push_back("BigWin is not louder, weightier and longer than Win");
  return out;
}

std::string table(const std::vector<Row>& rows) {
  std::string t =
      "| Sound | Channels, rate | Length | Peak | Active RMS | Through a phone speaker | Loss | "
      "Energy | Seam |\n| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | --- |\n";
  for (const Row& r : rows) {
    const Levels& l = r.levels;
    const std::string seam =
        r.music ? "step " + fixed(l.seamJump, 4) + " (the loop's 99.9th percentile " +
                      fixed(l.typicalStep, 4) + "), level change " + fixed(l.seamBumpDb) + " dB"
                : "";
    t += "| " + r.name + " | " + (r.channels == 2 ? "stereo" : "mono") + ", " +
         fixed(r.rate / 1000.0) + " kHz | " + fixed(l.seconds, 2) + " s | " + fixed(l.peakDb) +
         " dBFS | " + fixed(l.activeDb) + " dBFS | " + fixed(l.speakerDb) + " dBFS | " +
         fixed(l.lossDb) + " dB | " + fixed(l.weightDb) + " dB | " + seam + " |\n";
  }
  return t;
}

}  // namespace vk::sound
