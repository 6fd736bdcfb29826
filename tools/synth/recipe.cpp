// Reads the recipe text format described in recipe.h, saying exactly which line is wrong and why.
#include "recipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace synth {
namespace {

constexpr double kMaxSeconds = 600;

struct Line {
  int number = 0;
  std::vector<std::string> words;
};

struct Failure {
  std::string what;
};

bool toNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

double number(const std::string& text, const std::string& what) {
  double v = 0;
  if (!toNumber(text, v)) throw Failure{what + " must be a number, not '" + text + "'"};
  return v;
}

// key=value words of a statement; every key must be one the statement knows.
class Params {
 public:
  Params(const std::vector<std::string>& words, size_t from, std::vector<std::string> known) {
    for (size_t i = from; i < words.size(); ++i) {
      size_t eq = words[i].find('=');
      if (eq == std::string::npos || eq == 0)
        throw Failure{"expected key=value, found '" + words[i] + "'"};
      std::string key = words[i].substr(0, eq);
      bool ok = false;
      for (const std::string& k : known) ok = ok || k == key;
      if (!ok) throw Failure{"unknown setting '" + key + "' for '" + words[0] + "'"};
      values_[key] = words[i].substr(eq + 1);
    }
  }
  double get(const std::string& key, double fallback, double lo, double hi) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    double v = number(it->second, key);
    if (v < lo || v > hi) {
      std::ostringstream s;
      s << key << "=" << it->second << " is outside " << lo << ".." << hi;
      throw Failure{s.str()};
    }
    return v;
  }
  const std::string* text(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::string> values_;
};

// C4 = 261.63 Hz, A4 = 440 Hz; sharps '#', flats 'b'.
double pitchOf(const std::string& text) {
  if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') throw Failure{"'" + text + "' is not a note name"};
    int semis = kSemis[letter - 'A'];
    size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semis += text[i++] == '#' ? 1 : -1;
    double octave = 0;
    if (!toNumber(text.substr(i), octave) || octave != std::floor(octave) || octave < 0 ||
        octave > 9)
      throw Failure{"'" + text + "' is not a note name (like C4, F#3, Bb2)"};
    double midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
  }
  double hz = number(text, "a pitch");
  if (hz <= 0 || hz > 20000) throw Failure{"pitch " + text + " Hz is outside 0..20000"};
  return hz;
}

Wave waveOf(const std::string& name) {
  static const std::map<std::string, Wave> kWaves{{"sine", Wave::Sine},
                                                  {"triangle", Wave::Triangle},
                                                  {"square", Wave::Square},
                                                  {"saw", Wave::Saw},
                                                  {"noise", Wave::Noise}};
  auto it = kWaves.find(name);
  if (it == kWaves.end())
    throw Failure{"unknown wave '" + name + "' (sine, triangle, square, saw, noise)"};
  return it->second;
}

void voiceStatement(const Line& line, Voice& v) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  if (cmd == "osc") {
    if (w.size() < 2) throw Failure{"osc needs a wave"};
    Params p(w, 2, {"level", "ratio", "detune", "decay"});
    Osc o;
    o.wave = waveOf(w[1]);
    o.level = p.get("level", 1, 0, 10);
    o.ratio = p.get("ratio", 1, 0.01, 64);
    o.detuneCents = p.get("detune", 0, -1200, 1200);
    o.decay = p.get("decay", 0, 0, 60);
    v.oscs.push_back(o);
  } else if (cmd == "env") {
    Params p(w, 1, {"attack", "decay", "sustain", "release"});
    v.attack = p.get("attack", v.attack, 0, 60);
    v.decay = p.get("decay", v.decay, 0, 60);
    v.sustain = p.get("sustain", v.sustain, 0, 1);
    v.release = p.get("release", v.release, 0, 60);
  } else if (cmd == "pitch") {
    Params p(w, 1, {"from", "time"});
    v.pitchFrom = p.get("from", 0, -96, 96);
    v.pitchTime = p.get("time", 0, 0, 60);
  } else if (cmd == "vibrato" || cmd == "wobble" || cmd == "tremolo") {
    Params p(w, 1, {"rate", "depth"});
    double rate = p.get("rate", 0, 0, 200);
    if (cmd == "vibrato") {
      v.vibratoRate = rate;
      v.vibratoCents = p.get("depth", 0, 0, 2400);
    } else if (cmd == "wobble") {
      v.wobbleRate = rate;
      v.wobbleCents = p.get("depth", 0, 0, 2400);
    } else {
      v.tremoloRate = rate;
      v.tremoloDepth = p.get("depth", 0, 0, 1);
    }
  } else if (cmd == "lowpass") {
    Params p(w, 1, {"hz", "to"});
    v.lowpassHz = p.get("hz", 0, 1, 40000);
    v.lowpassTo = p.get("to", v.lowpassHz, 1, 40000);
  } else if (cmd == "highpass") {
    Params p(w, 1, {"hz"});
    v.highpassHz = p.get("hz", 0, 1, 40000);
  } else if (cmd == "bandpass") {
    Params p(w, 1, {"hz", "q", "to"});
    v.bandpassHz = p.get("hz", 0, 1, 40000);
    v.bandpassQ = p.get("q", 1, 0.1, 100);
    v.bandpassTo = p.get("to", v.bandpassHz, 1, 40000);
  } else if (cmd == "gain") {
    if (w.size() != 2) throw Failure{"gain takes one number"};
    v.gain = number(w[1], "gain");
  } else {
    throw Failure{"'" + cmd + "' does not belong in a voice"};
  }
}

int voiceIndex(const Recipe& r, const std::vector<std::string>& w) {
  if (w.size() < 2) throw Failure{w[0] + " needs a voice name"};
  for (size_t i = 0; i < r.voices.size(); ++i)
    if (r.voices[i].name == w[1]) return static_cast<int>(i);
  throw Failure{"no voice named '" + w[1] + "' (define it above)"};
}

// Adds `row` (one pitch list per step, empty for a rest) at every repetition.
void addNotes(Recipe& r, int voice, const Params& p, const std::vector<std::vector<double>>& row) {
  double at = p.get("at", 0, 0, 1e6);
  double step = p.get("step", 1, 0, 1e3);
  double len = p.get("len", step > 0 ? step : 1, 0, 1e3);
  double vel = p.get("vel", 1, 0, 4);
  int times = static_cast<int>(p.get("times", 1, 1, 10000));
  double every = p.get("every", 0, 0, 1e6);
  if (times > 1 && every <= 0) throw Failure{"times= needs every= to say how far apart"};
  for (int t = 0; t < times; ++t)
    for (size_t i = 0; i < row.size(); ++i)
      for (double hz : row[i])
        r.notes.push_back({voice, at + t * every + static_cast<double>(i) * step, len, hz, vel});
}

void topStatement(const Line& line, Recipe& r) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  auto single = [&](double lo, double hi) {
    if (w.size() != 2) throw Failure{cmd + " takes one number"};
    double v = number(w[1], cmd);
    if (v < lo || v > hi) {
      std::ostringstream s;
      s << cmd << " " << w[1] << " is outside " << lo << ".." << hi;
      throw Failure{s.str()};
    }
    return v;
  };
  if (cmd == "rate") {
    r.rate = static_cast<int>(single(8000, 96000));
  } else if (cmd == "bpm") {
    r.bpm = single(1, 1000);
  } else if (cmd == "length") {
    r.length = single(0.001, 100000);
  } else if (cmd == "seed") {
    r.seed = static_cast<std::uint32_t>(single(0, 4294967295.0));
  } else if (cmd == "loop") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) throw Failure{"loop takes on or off"};
    r.loop = w[1] == "on";
  } else if (cmd == "level") {
    Params p(w, 1, {"peak", "rms"});
    r.peakDb = p.get("peak", r.peakDb, -60, -0.1);
    r.rmsDb = p.get("rms", r.rmsDb, -60, 0);
  } else if (cmd == "note") {
    int voice = voiceIndex(r, w);
    Params p(w, 2, {"at", "len", "pitch", "vel", "times", "every"});
    const std::string* pitch = p.text("pitch");
    if (pitch == nullptr) throw Failure{"note needs pitch="};
    addNotes(r, voice, p, {{pitchOf(*pitch)}});
  } else if (cmd == "seq") {
    int voice = voiceIndex(r, w);
    size_t colon = 2;
    while (colon < w.size() && w[colon] != ":") ++colon;
    if (colon == w.size()) throw Failure{"seq needs ':' before its notes"};
    Params p(std::vector<std::string>(w.begin(), w.begin() + static_cast<long>(colon)), 2,
             {"at", "step", "len", "vel", "times", "every"});
    std::vector<std::vector<double>> row;
    for (size_t i = colon + 1; i < w.size(); ++i) {
      std::vector<double> chord;
      if (w[i] != "-") {
        std::stringstream parts(w[i]);
        std::string part;
        while (std::getline(parts, part, '+')) chord.push_back(pitchOf(part));
      }
      row.push_back(chord);
    }
    addNotes(r, voice, p, row);
  } else if (cmd == "echo") {
    Params p(w, 1, {"time", "feedback", "mix"});
    Effect e;
    e.kind = EffectKind::Echo;
    e.time = p.get("time", 0.25, 0.001, 10);
    e.feedback = p.get("feedback", 0.3, 0, 0.95);
    e.mix = p.get("mix", 0.25, 0, 1);
    r.effects.push_back(e);
  } else if (cmd == "reverb") {
    Params p(w, 1, {"size", "damp", "mix"});
    Effect e;
    e.kind = EffectKind::Reverb;
    e.size = p.get("size", 0.5, 0, 1);
    e.damp = p.get("damp", 0.3, 0, 1);
    e.mix = p.get("mix", 0.25, 0, 1);
    r.effects.push_back(e);
  } else {
    throw Failure{"unknown statement '" + cmd + "'"};
  }
}

std::vector<Line> splitLines(const std::string& text) {
  std::vector<Line> lines;
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    size_t hash = raw.find('#');
    // A '#' right after a note letter is a sharp, not a comment.
    while (hash != std::string::npos && hash > 0 &&
           std::isalpha(static_cast<unsigned char>(raw[hash - 1])))
      hash = raw.find('#', hash + 1);
    if (hash != std::string::npos) raw.erase(hash);
    std::stringstream words(raw);
    Line line{number, {}};
    std::string word;
    while (words >> word) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

bool parseRecipe(const std::string& text, Recipe& out, std::string& error) {
  Recipe r;
  Voice* open = nullptr;
  int openedAt = 0;
  int current = 0;
  try {
    for (const Line& line : splitLines(text)) {
      current = line.number;
      const std::string& cmd = line.words[0];
      if (cmd == "voice") {
        if (open != nullptr) throw Failure{"voice inside a voice (missing 'end'?)"};
        if (line.words.size() != 2) throw Failure{"voice takes one name"};
        for (const Voice& v : r.voices)
          if (v.name == line.words[1]) throw Failure{"voice '" + v.name + "' is defined twice"};
        r.voices.push_back(Voice{});
        open = &r.voices.back();
        open->name = line.words[1];
        openedAt = line.number;
      } else if (cmd == "end") {
        if (open == nullptr) throw Failure{"'end' without a voice"};
        if (open->oscs.empty()) throw Failure{"voice '" + open->name + "' has no osc"};
        open = nullptr;
      } else if (open != nullptr) {
        voiceStatement(line, *open);
      } else {
        topStatement(line, r);
      }
    }
    if (open != nullptr) {
      current = openedAt;
      throw Failure{"voice '" + open->name + "' has no 'end'"};
    }
    current = 0;
    if (r.length <= 0) throw Failure{"the recipe needs a length"};
    // A slip of the bpm or the length should not ask for gigabytes of samples.
    if (r.length * r.secondsPerBeat() > kMaxSeconds)
      throw Failure{"the recipe lasts " + std::to_string(r.length * r.secondsPerBeat()) +
                    " s; a sound may last " + std::to_string(static_cast<int>(kMaxSeconds)) +
                    " s at most"};
    if (r.notes.empty()) throw Failure{"the recipe plays no notes"};
  } catch (const Failure& f) {
    error = (current > 0 ? "line " + std::to_string(current) + ": " : std::string()) + f.what;
    return false;
  }
  out = std::move(r);
  return true;
}

}  // namespace synth
