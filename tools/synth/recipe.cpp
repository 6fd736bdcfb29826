// Reads the recipe text format described in recipe.h, saying exactly which line is wrong and why.
#include "recipe.h"

#include <map>
#include <sstream>

#include "text.h"

namespace synth {
namespace {

constexpr double kMaxSeconds = 600;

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
  auto single = [&](double lo, double hi) { return synth::single(w, lo, hi); };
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
    Params p(w, 1, {"peak", "rms", "active"});
    r.peakDb = p.get("peak", r.peakDb, -60, -0.1);
    r.rmsDb = p.get("rms", r.rmsDb, -60, 0);
    r.activeDb = p.get("active", r.activeDb, -60, 0);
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
