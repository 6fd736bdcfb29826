// Reads the score format of score.h and writes it out as a Standard MIDI File.
#include "score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "dsp.h"
#include "text.h"

namespace synth {
namespace {

constexpr int kTicksPerBeat = 480;
constexpr double kMaxSeconds = 600;

int instrumentIndex(const Score& s, const std::vector<std::string>& w) {
  if (w.size() < 2) throw Failure{w[0] + " needs an instrument name"};
  for (size_t i = 0; i < s.instruments.size(); ++i)
    if (s.instruments[i].name == w[1]) return static_cast<int>(i);
  throw Failure{"no instrument named '" + w[1] + "' (define it above)"};
}

int keyOfToken(const std::string& text) {
  if (text.size() > 1 && text[0] == 'k') {
    const double key = number(text.substr(1), "a key number");
    if (key < 0 || key > 127 || key != std::floor(key))
      throw Failure{"key " + text + " is not 0..127"};
    return static_cast<int>(key);
  }
  const int key = keyOf(text);
  if (key < 0 || key > 127) throw Failure{"'" + text + "' is not a note name or kNN"};
  return key;
}

using Chords = std::map<std::string, std::string>;

void addRow(Score& s, const Chords& chords, int instrument, const Params& p,
            const std::vector<std::string>& tokens) {
  const double at = p.get("at", 0, 0, 1e5);
  const double step = p.get("step", 1, 0.01, 100);
  const double gate = p.get("gate", 0.9, 0.05, 16);
  const int vel = static_cast<int>(p.get("vel", 90, 1, 127));
  const int vary = static_cast<int>(p.get("vary", 0, 0, 60));
  const int times = static_cast<int>(p.get("times", 1, 1, 1000));
  const double every = p.get("every", 0, 0, 1e5);
  if (times > 1 && every <= 0) throw Failure{"times= needs every= to say how far apart"};
  Noise noise(s.seed * 2654435761u + static_cast<std::uint32_t>(s.notes.size()) + 1);
  for (int t = 0; t < times; ++t) {
    double pos = at + t * every;
    for (const std::string& token : tokens) {
      std::string body = token;
      double steps = 1;
      const size_t star = token.find('*');
      if (star != std::string::npos) {
        body = token.substr(0, star);
        steps = number(token.substr(star + 1), "the steps after '*'");
        if (steps <= 0 || steps > 1000) throw Failure{"'" + token + "' lasts no steps"};
      }
      if (!body.empty() && body[0] == '@') {
        auto it = chords.find(body.substr(1));
        if (it == chords.end()) throw Failure{"no chord named '" + body.substr(1) + "'"};
        body = it->second;
      }
      if (body != "-") {
        std::stringstream parts(body);
        std::string part;
        while (std::getline(parts, part, '+')) {
          const int v = vel + static_cast<int>(std::lround(noise.next() * vary));
          s.notes.push_back(
              {instrument, pos, steps * step * gate, keyOfToken(part), std::clamp(v, 1, 127)});
        }
      }
      pos += steps * step;
    }
  }
}

void statement(const Line& line, Score& s, Chords& chords) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  if (cmd == "bpm") {
    s.bpm = single(w, 20, 400);
  } else if (cmd == "beats") {
    s.beats = single(w, 1, 10000);
  } else if (cmd == "swing") {
    s.swing = single(w, 0.5, 0.8);
  } else if (cmd == "tail") {
    s.tail = single(w, 0, 30);
  } else if (cmd == "seed") {
    s.seed = static_cast<std::uint32_t>(single(w, 0, 4294967295.0));
  } else if (cmd == "level") {
    Params p(w, 1, {"rms", "peak"});
    s.rmsDb = p.get("rms", s.rmsDb, -60, -3);
    s.peakDb = p.get("peak", s.peakDb, -60, -0.1);
  } else if (cmd == "chord") {
    if (w.size() != 3) throw Failure{"chord takes a name and its notes, like C6 C4+E4+G4+A4"};
    std::stringstream parts(w[2]);
    std::string part;
    while (std::getline(parts, part, '+')) keyOfToken(part);
    chords[w[1]] = w[2];
  } else if (cmd == "instrument") {
    if (w.size() < 2) throw Failure{"instrument needs a name"};
    for (const Instrument& i : s.instruments)
      if (i.name == w[1]) throw Failure{"instrument '" + i.name + "' is defined twice"};
    Params p(w, 2, {"channel", "program", "bank", "volume", "pan", "reverb", "chorus", "bend"});
    Instrument i;
    i.name = w[1];
    i.channel = static_cast<int>(p.get("channel", 0, 0, 15));
    i.program = static_cast<int>(p.get("program", 0, 0, 127));
    i.bank = static_cast<int>(p.get("bank", 0, 0, 127));
    i.volume = static_cast<int>(p.get("volume", 100, 0, 127));
    i.pan = static_cast<int>(p.get("pan", 0, -100, 100));
    i.reverb = static_cast<int>(p.get("reverb", 40, 0, 127));
    i.chorus = static_cast<int>(p.get("chorus", 0, 0, 127));
    i.bendCents = p.get("bend", 0, -200, 200);
    for (const Instrument& other : s.instruments)
      if (other.channel == i.channel)
        throw Failure{"channel " + std::to_string(i.channel) + " is already '" + other.name + "'"};
    s.instruments.push_back(i);
  } else if (cmd == "note") {
    const int instrument = instrumentIndex(s, w);
    Params p(w, 2, {"at", "len", "pitch", "vel"});
    const std::string* pitch = p.text("pitch");
    if (pitch == nullptr) throw Failure{"note needs pitch="};
    s.notes.push_back({instrument, p.get("at", 0, 0, 1e5), p.get("len", 1, 0.01, 1e3),
                       keyOfToken(*pitch), static_cast<int>(p.get("vel", 90, 1, 127))});
  } else if (cmd == "seq") {
    const int instrument = instrumentIndex(s, w);
    size_t colon = 2;
    while (colon < w.size() && w[colon] != ":") ++colon;
    if (colon == w.size()) throw Failure{"seq needs ':' before its notes"};
    Params p(std::vector<std::string>(w.begin(), w.begin() + static_cast<long>(colon)), 2,
             {"at", "step", "gate", "vel", "vary", "times", "every"});
    addRow(s, chords, instrument, p,
           std::vector<std::string>(w.begin() + static_cast<long>(colon) + 1, w.end()));
  } else {
    throw Failure{"unknown statement '" + cmd + "'"};
  }
}

// Swing: the first half of each beat is stretched to `swing` of it, the second half squeezed.
double swung(double beats, double swing) {
  const double whole = std::floor(beats), in = beats - whole;
  return whole + (in < 0.5 ? in * 2 * swing : swing + (in - 0.5) * 2 * (1 - swing));
}

void put(std::string& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<char>(b & 0xff));
}

void putVarLen(std::string& out, std::uint32_t v) {
  char buf[5];
  int n = 0;
  buf[n++] = static_cast<char>(v & 0x7f);
  while ((v >>= 7) != 0) buf[n++] = static_cast<char>(0x80 | (v & 0x7f));
  while (n > 0) out.push_back(buf[--n]);
}

void put32(std::string& out, std::uint32_t v) {
  put(out, {static_cast<int>(v >> 24), static_cast<int>(v >> 16), static_cast<int>(v >> 8),
            static_cast<int>(v)});
}

struct Event {
  long tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  std::string bytes;
};

}  // namespace

bool parseScore(const std::string& text, Score& out, std::string& error) {
  Score s;
  Chords chords;
  int current = 0;
  try {
    for (const Line& line : splitLines(text)) {
      current = line.number;
      statement(line, s, chords);
    }
    current = 0;
    if (s.beats <= 0) throw Failure{"the score needs beats"};
    if (s.loopSeconds() + s.tail > kMaxSeconds)
      throw Failure{"the score lasts more than " + std::to_string(static_cast<int>(kMaxSeconds)) +
                    " s"};
    if (s.notes.empty()) throw Failure{"the score plays no notes"};
    for (const ScoreNote& n : s.notes)
      if (n.at >= s.beats) {
        std::ostringstream m;
        m << "a note of '" << s.instruments[static_cast<size_t>(n.instrument)].name
          << "' starts at beat " << n.at << ", past the loop's " << s.beats << " beats";
        throw Failure{m.str()};
      }
  } catch (const Failure& f) {
    error = (current > 0 ? "line " + std::to_string(current) + ": " : std::string()) + f.what;
    return false;
  }
  out = std::move(s);
  return true;
}

std::string midiFile(const Score& s) {
  std::vector<Event> events;
  auto tickOf = [&](double beats) { return std::lround(swung(beats, s.swing) * kTicksPerBeat); };
  for (const Instrument& i : s.instruments) {
    const int c = i.channel;
    const int pan = std::clamp(64 + static_cast<int>(std::lround(i.pan * 0.63)), 0, 127);
    const int bend =
        std::clamp(8192 + static_cast<int>(std::lround(i.bendCents / 200 * 8192)), 0, 16383);
    const int setup[][3] = {{0xb0 | c, 0, i.bank},
                            {0xc0 | c, i.program, -1},
                            {0xb0 | c, 7, i.volume},
                            {0xb0 | c, 10, pan},
                            {0xb0 | c, 91, i.reverb},
                            {0xb0 | c, 93, i.chorus},
                            {0xe0 | c, bend & 0x7f, bend >> 7}};
    for (const auto& m : setup) {
      std::string b;
      for (int byte : m)
        if (byte >= 0) b.push_back(static_cast<char>(byte));
      events.push_back({0, 0, b});
    }
  }
  // A key struck again while it still sounds ends there: MIDI has one note per key and channel,
  // and the first note's late note-off would otherwise silence the second.
  struct Span {
    int channel, key, vel;
    long on, off;
  };
  std::vector<Span> spans;
  for (const ScoreNote& n : s.notes) {
    const long on = tickOf(n.at);
    spans.push_back({s.instruments[static_cast<size_t>(n.instrument)].channel, n.key, n.vel, on,
                     std::max(on + 1, tickOf(n.at + n.len))});
  }
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.channel != b.channel ? a.channel < b.channel
           : a.key != b.key       ? a.key < b.key
                                  : a.on < b.on;
  });
  for (size_t i = 0; i + 1 < spans.size(); ++i)
    if (spans[i].channel == spans[i + 1].channel && spans[i].key == spans[i + 1].key &&
        spans[i].off > spans[i + 1].on)
      spans[i].off = std::max(spans[i].on, spans[i + 1].on);
  for (const Span& n : spans) {
    const int c = n.channel;
    events.push_back({n.on, 2,
                      std::string{static_cast<char>(0x90 | c), static_cast<char>(n.key),
                                  static_cast<char>(n.vel)}});
    events.push_back(
        {n.off, 1,
         std::string{static_cast<char>(0x80 | c), static_cast<char>(n.key), static_cast<char>(0)}});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::string track;
  const auto microsPerBeat = static_cast<std::uint32_t>(std::lround(60e6 / s.bpm));
  put(track, {0, 0xff, 0x51, 3, static_cast<int>(microsPerBeat >> 16),
              static_cast<int>(microsPerBeat >> 8), static_cast<int>(microsPerBeat)});
  long last = 0;
  for (const Event& e : events) {
    putVarLen(track, static_cast<std::uint32_t>(e.tick - last));
    track += e.bytes;
    last = e.tick;
  }
  // The end of the track waits out the tail, so the last notes ring and the reverb dies away.
  const long end = std::lround((s.beats + s.tail * s.bpm / 60) * kTicksPerBeat);
  putVarLen(track, static_cast<std::uint32_t>(std::max(0L, end - last)));
  put(track, {0xff, 0x2f, 0});

  std::string file = "MThd";
  put32(file, 6);
  put(file, {0, 0, 0, 1, kTicksPerBeat >> 8, kTicksPerBeat & 0xff});
  file += "MTrk";
  put32(file, static_cast<std::uint32_t>(track.size()));
  return file + track;
}

}  // namespace synth
