// The music's own tool chain: a score becomes the MIDI file it says (times, swing, set-up, the
// tail), a rendering of it is folded into a loop at the score's level, and a broken score is
// named with its line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

const fs::path kSynth = fs::path(VK_ASSET_DIR).parent_path() / "velmora-synth";

int run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct MidiEvent {
  long tick;
  std::vector<int> bytes;  // status and data; a meta event as 0xff, type, data
};

// A format-0 file's events with absolute ticks; empty when the file is not one.
std::vector<MidiEvent> readMidi(const std::string& b, int& division) {
  std::vector<MidiEvent> out;
  auto u8 = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(b[i])); };
  if (b.size() < 22 || b.compare(0, 4, "MThd") != 0 || b.compare(14, 4, "MTrk") != 0) return out;
  division = u8(12) << 8 | u8(13);
  size_t i = 22;
  long tick = 0;
  while (i < b.size()) {
    long delta = 0;
    int c;
    do {
      c = u8(i++);
      delta = delta << 7 | (c & 0x7f);
    } while (c & 0x80);
    tick += delta;
    const int status = u8(i);
    size_t length = status == 0xff ? 3 + static_cast<size_t>(u8(i + 2))
                    : (status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0 ? 2
                                                                         : 3;
    MidiEvent e{tick, {}};
    for (size_t k = 0; k < length; ++k)
      if (!(status == 0xff && k == 2)) e.bytes.push_back(u8(i + k));
    out.push_back(e);
    i += length;
  }
  return out;
}

bool has(const std::vector<MidiEvent>& events, long tick, const std::vector<int>& bytes) {
  for (const MidiEvent& e : events)
    if (e.tick == tick && e.bytes == bytes) return true;
  return false;
}

TEST(Score, WritesTheMidiFileItSays) {
  test::TempDir dir;
  const fs::path score = dir.path() / "Tune.score", midi = dir.path() / "Tune.mid";
  test::writeFile(score.string(),
                  "bpm 120\nbeats 2\nswing 0.6\ntail 1\n"
                  "instrument keys channel=2 program=4 volume=90 pan=-100 bend=-50\n"
                  "chord C C4+E4\n"
                  "seq keys at=0 step=0.5 gate=0.5 vel=100 : C4 D4*2 -\n"
                  "seq keys at=1.5 step=0.5 gate=1 vel=70 : @C*3\n"
                  "seq keys at=1 step=0.25 gate=2 vel=50 : G4 G4\n");
  ASSERT_EQ(run(quoted(kSynth) + " --midi " + quoted(score) + " " + quoted(midi)), 0);
  int division = 0;
  const std::vector<MidiEvent> e = readMidi(test::readFile(midi.string()), division);
  ASSERT_EQ(division, 480);
  EXPECT_TRUE(has(e, 0, {0xff, 0x51, 0x07, 0xa1, 0x20}));  // 500000 us a beat: 120 bpm
  EXPECT_TRUE(has(e, 0, {0xc2, 4}));
  EXPECT_TRUE(has(e, 0, {0xb2, 7, 90}));
  EXPECT_TRUE(has(e, 0, {0xb2, 10, 1}));  // hard left
  EXPECT_TRUE(has(e, 0, {0xe2, 0, 48}));  // 50 cents flat of 8192: 6144
  // A quarter of a beat on the beat, then a half beat from the swung off-beat (0.6 of the beat).
  EXPECT_TRUE(has(e, 0, {0x92, 60, 100}));
  EXPECT_TRUE(has(e, 144, {0x82, 60, 0}));
  EXPECT_TRUE(has(e, 288, {0x92, 62, 100}));
  EXPECT_TRUE(has(e, 480, {0x82, 62, 0}));
  // The chord on beat 1.5 (swung to 1.6), held past the loop's end into the tail.
  EXPECT_TRUE(has(e, 768, {0x92, 60, 70}));
  EXPECT_TRUE(has(e, 768, {0x92, 64, 70}));
  EXPECT_TRUE(has(e, 1440, {0x82, 64, 0}));
  // A key struck again while it sounds: the first note ends as the second starts, not after it.
  size_t offAt624 = e.size(), onAt624 = e.size();
  for (size_t i = 0; i < e.size(); ++i) {
    if (e[i].tick == 624 && e[i].bytes == std::vector<int>{0x82, 67, 0}) offAt624 = i;
    if (e[i].tick == 624 && e[i].bytes == std::vector<int>{0x92, 67, 50}) onAt624 = i;
  }
  EXPECT_TRUE(has(e, 480, {0x92, 67, 50}));
  EXPECT_LT(offAt624, onAt624);
  EXPECT_TRUE(has(e, 864, {0x82, 67, 0}));
  EXPECT_FALSE(has(e, 768, {0x82, 67, 0}));
  // The track ends once the tail's second (two beats) has passed the loop's two beats.
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back().tick, 1920);
  EXPECT_EQ(e.back().bytes, (std::vector<int>{0xff, 0x2f}));
  long last = 0;
  for (const MidiEvent& m : e) {
    EXPECT_GE(m.tick, last);
    last = m.tick;
  }
}

void writeStereoWav(const fs::path& path, int rate, const std::vector<std::int16_t>& samples) {
  std::string b = "RIFF";
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xff));
  };
  put(36 + static_cast<std::uint32_t>(samples.size()) * 2, 4);
  b += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * 4, 4);
  put(4, 2);
  put(16, 2);
  b += "data";
  put(static_cast<std::uint32_t>(samples.size()) * 2, 4);
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  test::writeFile(path.string(), b);
}

// A rendering of 1.5 s for a 1 s loop, sounding only from 0.5 s on: folded, its last half second
// lands on the loop's first, so the loop sounds throughout at one level; the level is the score's
// RMS, or less where the peak would pass the score's peak.
TEST(Score, FoldsTheRenderingIntoTheLoopAtItsLevel) {
  struct Case {
    const char* level;
    int expected;
  } const kCases[] = {
      {"level rms=-20 peak=-1", 3277},  // 0.1 of full scale
      {"level rms=-6 peak=-12", 8231},  // held to -12 dBFS
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    test::TempDir dir;
    const fs::path score = dir.path() / "Loop.score", raw = dir.path() / "raw.wav",
                   out = dir.path() / "Loop.wav";
    test::writeFile(score.string(), std::string("bpm 60\nbeats 1\n") + c.level +
                                        "\ninstrument a channel=0\nnote a at=0 pitch=A4\n");
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 12000; ++i) {  // 1.5 s at 8 kHz, left and right
      const std::int16_t v = i < 4000 ? 0 : 1000;
      samples.push_back(v);
      samples.push_back(static_cast<std::int16_t>(-v));
    }
    writeStereoWav(raw, 8000, samples);
    ASSERT_EQ(
        run(quoted(kSynth) + " --loop " + quoted(score) + " " + quoted(raw) + " " + quoted(out)),
        0);
    const std::string wav = test::readFile(out.string());
    ASSERT_EQ(wav.size(), 44u + 8000u * 4u);  // one second, stereo, 16-bit
    EXPECT_EQ(static_cast<unsigned char>(wav[22]), 2);
    for (size_t f = 0; f < 8000; f += 499) {
      const auto left = static_cast<std::int16_t>(static_cast<unsigned char>(wav[44 + 4 * f]) |
                                                  static_cast<unsigned char>(wav[45 + 4 * f]) << 8);
      const auto right =
          static_cast<std::int16_t>(static_cast<unsigned char>(wav[46 + 4 * f]) |
                                    static_cast<unsigned char>(wav[47 + 4 * f]) << 8);
      EXPECT_NEAR(left, c.expected, 1) << "frame " << f;
      EXPECT_NEAR(right, -c.expected, 1) << "frame " << f;
    }
  }
}

// FluidSynth's rendering is cached by what shapes it: a score whose notes are the same (a comment
// changed) renders nothing again; new notes or another SoundFont render afresh. A stand-in for
// FluidSynth counts its runs and writes a fixed rendering.
TEST(Score, RenderingIsCachedByWhatShapesIt) {
  test::TempDir dir;
  const fs::path score = dir.path() / "Tune.score", font = dir.path() / "font.sf2",
                 fake = dir.path() / "fluidsynth", runs = dir.path() / "runs.txt",
                 raw = dir.path() / "raw.wav", out = dir.path() / "out" / "Tune.wav",
                 cache = dir.path() / "cache";
  std::vector<std::int16_t> samples(2 * 12000, 1000);  // 1.5 s at 8 kHz, stereo
  writeStereoWav(raw, 8000, samples);
  test::writeFile(fake.string(),
                  "#!/bin/sh\n"
                  "[ \"$1\" = --version ] && { echo 'FluidSynth runtime version 2.3.1'; exit 0; }\n"
                  "while [ $# -gt 0 ]; do [ \"$1\" = -F ] && out=$2; shift; done\n"
                  "echo run >> " +
                      quoted(runs) + "\ncp " + quoted(raw) + " \"$out\"\n");
  fs::permissions(fake, fs::perms::owner_all);
  fs::create_directories(out.parent_path());
  const std::string render = "'" + std::string(VK_CMAKE) + "' -DSCORE=" + quoted(score) +
                             " -DSYNTH=" + quoted(kSynth) + " -DFLUIDSYNTH=" + quoted(fake) +
                             " -DSOUNDFONT=" + quoted(font) + " -DCACHE=" + quoted(cache) +
                             " -DOUT=" + quoted(out) + " -P '" + VK_SOURCE_DIR +
                             "/cmake/render_music.cmake' >/dev/null";
  auto runCount = [&] {
    const std::string text = fs::exists(runs) ? test::readFile(runs.string()) : "";
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  };
  const std::string head = "bpm 60\nbeats 1\ninstrument a channel=0\n";
  struct Step {
    const char* what;
    std::string score, font;
    int runs;
  } const kSteps[] = {
      {"the first build renders", head + "note a at=0 pitch=A4\n", "font", 1},
      {"the same build again", head + "note a at=0 pitch=A4\n", "font", 1},
      {"a comment changed", "# the tune\n" + head + "note a at=0 pitch=A4\n", "font", 1},
      {"another note", head + "note a at=0 pitch=C5\n", "font", 2},
      {"another SoundFont", head + "note a at=0 pitch=C5\n", "a bigger font", 3},
      {"the first again, still cached", head + "note a at=0 pitch=A4\n", "font", 3},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    test::writeFile(score.string(), step.score);
    test::writeFile(font.string(), step.font);
    fs::remove(out);
    ASSERT_EQ(run(render), 0);
    EXPECT_EQ(runCount(), step.runs);
    EXPECT_EQ(fs::file_size(out), 44u + 8000u * 4u);  // the one-second loop, folded
  }
  for (const fs::directory_entry& e : fs::directory_iterator(cache))
    EXPECT_EQ(e.path().extension(), ".wav") << "a half-made file left behind: " << e.path();
}

TEST(Score, BrokenScoreIsNamedWithItsLineAndWritesNothing) {
  const std::string head = "beats 4\ninstrument a channel=0\n";
  struct Case {
    const char* score;
    const char* message;
  } const kCases[] = {
      {"beats 4\nseq b : C4\n", "line 2: no instrument named 'b'"},
      {"instrument a channel=0\nnote a at=0 pitch=C4\n", "the score needs beats"},
      {"beats 4\ninstrument a channel=0\nnote a at=4 pitch=C4\n",
       "starts at beat 4, past the loop"},
      {"beats 4\ninstrument a channel=0\ninstrument b channel=0\n",
       "line 3: channel 0 is already 'a'"},
      {"beats 4\ninstrument a channel=0\nseq a : k200\n", "line 3: key k200 is not 0..127"},
      {"beats 4\ninstrument a channel=0\nseq a : @Cmaj\n", "line 3: no chord named 'Cmaj'"},
      {"beats 4\ninstrument a channel=0\nseq a : C4*0\n", "line 3: 'C4*0' lasts no steps"},
      {"beats 4\ninstrument a channel=16\n", "line 2: channel=16 is outside 0..15"},
      {"beats 4\ninstrument a channel=0\n", "the score plays no notes"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.score);
    test::TempDir dir;
    const fs::path score = dir.path() / "Broken.score", midi = dir.path() / "Broken.mid",
                   err = dir.path() / "err.txt";
    test::writeFile(score.string(), c.score);
    EXPECT_EQ(
        run(quoted(kSynth) + " --midi " + quoted(score) + " " + quoted(midi) + " 2>" + quoted(err)),
        1);
    const std::string errors = test::readFile(err.string());
    EXPECT_NE(errors.find("Broken.score: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(midi));
  }
}

}  // namespace
}  // namespace vk
