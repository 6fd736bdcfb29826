// The real program's mix, captured through SDL's disk audio driver at the moments that stack the
// most sound: the bonus start, a jackpot, the fastest draw, presses a frame apart. No sample of
// the output clips, and a win stands clear of the draw before it. The disk driver plays in real
// time, so each capture takes as long as its game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"

namespace vk {
namespace {

constexpr int kRate = 44100;
constexpr double kMaxPeakDb = -1;

struct Capture {
  std::vector<float> samples;  // stereo, interleaved, full scale 1: what the device was sent
  size_t clamped = 0;          // samples at the 16-bit format's ends
  std::string err;
  int status = -1;
};

// Plays `script` in the real program for `frames` frames (paced: the capture is real time) with
// the save file `save`, and returns what it sent to the sound device.
Capture capture(const std::string& script, std::uint64_t seed, int frames,
                const std::string& save) {
  test::TempDir dir;
  test::writeFile(dir.file("play.txt"), script);
  std::filesystem::create_directories(dir.path() / "save");
  if (!save.empty()) test::writeFile(dir.file("save/savedata.ini"), save);
  const test::Outcome out =
      test::runProgram(dir, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=mix.raw '" VK_BINARY "'",
                       "--save-dir save --seed " + std::to_string(seed) + " --frames " +
                           std::to_string(frames) + " --input play.txt");
  Capture c;
  c.status = out.status;
  c.err = out.err;
  const std::string raw = test::readFile(dir.file("mix.raw"));
  std::vector<std::int16_t> pcm(raw.size() / sizeof(std::int16_t));
  std::memcpy(pcm.data(), raw.data(), pcm.size() * sizeof(std::int16_t));
  for (std::int16_t v : pcm) {
    c.samples.push_back(v / 32768.0f);
    if (v == 32767 || v == -32768) ++c.clamped;
  }
  return c;
}

double db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// The RMS of the capture from `from` to `to` seconds, dBFS.
double rmsDb(const std::vector<float>& s, double from, double to) {
  const auto a = std::min(s.size(), static_cast<size_t>(std::max(from, 0.0) * kRate) * 2);
  const auto b = std::min(s.size(), static_cast<size_t>(std::max(to, 0.0) * kRate) * 2);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? 10 * std::log10(std::max(sum / static_cast<double>(b - a), 1e-18)) : -180;
}

// Checks a capture: the program ran, something sounded, no sample clipped or passed -1 dBFS.
void expectHeadroom(const Capture& c, const std::string& what) {
  ASSERT_EQ(c.status, 0) << what << ": " << c.err;
  ASSERT_GT(c.samples.size(), static_cast<size_t>(kRate)) << what << ": no capture";
  float peak = 0;
  for (float v : c.samples) peak = std::max(peak, std::fabs(v));
  EXPECT_EQ(c.clamped, 0u) << what;
  EXPECT_LE(db(peak), kMaxPeakDb) << what;
  EXPECT_GT(db(peak), -20) << what << ": the moment's sounds are in the capture";
  std::printf("%s: %.1f s, peak %.2f dBFS\n", what.c_str(),
              static_cast<double>(c.samples.size()) / 2 / kRate, db(peak));
}

// The script of a game from the title screen: BET MAX, these spots, the speed button pressed
// `speedPresses` times (twice is the fastest draw), START.
std::string game(const std::vector<int>& spots, int speedPresses = 2) {
  std::string s = "1 tap Go\n3 tap BetMax\n";
  int f = 5;
  for (int k : spots) s += std::to_string(f++) + " tap Normal" + std::to_string(k) + "\n";
  f = 16;
  for (int i = 0; i < speedPresses; ++i) s += std::to_string(f++) + " tap SpeedPick\n";
  return s + "20 tap StartRoll\n";
}

// The twenty numbers a seed draws (the same whatever the spots), and the frame the game settles.
struct Draw {
  std::vector<int> balls, missed;
  int settledAt = 0;
};

Draw drawOf(std::uint64_t seed, const std::vector<int>& spots, int speedPresses) {
  Draw d;
  test::playScript(game(spots, speedPresses), seed, 1200, [&](KenoWorld& w) {
    const GameState& g = w.state();
    if (d.settledAt != 0 || g.gameover() != 1) return;
    // The closing tick: the twenty balls are still on show, the settlement comes next frame.
    d.settledAt = static_cast<int>(w.frameNumber()) + 1;
    std::vector<bool> drawn(81, false);
    for (size_t k = 1; k <= 20; ++k) {
      d.balls.push_back(static_cast<int>(g.z[k]));
      drawn[static_cast<size_t>(g.z[k])] = true;
    }
    for (int k = 1; k <= 80; ++k)
      if (!drawn[static_cast<size_t>(k)]) d.missed.push_back(k);
  });
  return d;
}

const char* const kMusicOff = "[prefs]\nmusic=2\n";

struct Theme {
  const char* name;
  const char* save;
};
constexpr Theme kThemes[] = {{"Classic", ""}, {"Horror", "[prefs]\ntheme=2\n"}};

std::vector<int> oneToTen() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }

// Seed 3's ten-spot game on 1 to 10 ends on a marked spot and starts the bonus: its last Ding,
// Win and DoorCreak start in one frame, over the music and the fastest draw.
TEST(MixCapture, TheBonusStartOverTheMusicAndTheFastestDraw) {
  for (const Theme& t : kThemes)
    expectHeadroom(capture(game(oneToTen()), 3, 400, t.save),
                   std::string("the bonus start, ") + t.name);
}

// Nine of ten spots hit: WinJackpot over the music, after the fastest draw.
TEST(MixCapture, AJackpotOverTheMusic) {
  const Draw d = drawOf(7, oneToTen(), 2);
  ASSERT_EQ(d.balls.size(), 20u);
  std::vector<int> spots(d.balls.begin(), d.balls.begin() + 9);
  spots.push_back(d.missed[0]);
  for (const Theme& t : kThemes)
    expectHeadroom(capture(game(spots), 7, d.settledAt + 240, t.save),
                   std::string("a jackpot, ") + t.name);
}

// Five presses on cells a frame apart, by touch (and five at once, as five fingers land), and by
// the keys: five MenuSelects piled up, with the music off so only they sound.
TEST(MixCapture, PressesAFrameApartByTouchAndByKeys) {
  std::string touch = "1 tap Go\n3 tap BetOne\n";
  for (int k = 1; k <= 5; ++k)
    touch += std::to_string(5 + k) + " tap Normal" + std::to_string(k) + "\n";
  for (int k = 6; k <= 10; ++k) touch += "20 tap Normal" + std::to_string(k) + "\n";
  expectHeadroom(capture(touch, 1, 60, kMusicOff), "presses by touch");
  std::string keys = "1 key down\n2 key return\n4 key b\n5 key right\n6 key down\n";
  for (int f = 8; f < 13; ++f) keys += std::to_string(f) + " key return\n";
  expectHeadroom(capture(keys, 1, 60, kMusicOff), "presses by keys");
}

// At each speed a small win (three of five spots, the last ball not among them) stands at least
// 5 dB above the draw before it, in the mix as played, the music off.
TEST(MixCapture, AWinStandsAboveTheDrawBeforeItAtEverySpeed) {
  for (int speedPresses : {2, 1, 0}) {
    const Draw probe = drawOf(7, oneToTen(), speedPresses);
    ASSERT_EQ(probe.balls.size(), 20u);
    const std::vector<int> spots = {probe.balls[0], probe.balls[1], probe.balls[2], probe.missed[0],
                                    probe.missed[1]};
    const Draw d = drawOf(7, spots, speedPresses);
    const Capture c = capture(game(spots, speedPresses), 7, d.settledAt + 120, kMusicOff);
    const std::string what = "speed " + std::to_string(3 - speedPresses);
    expectHeadroom(c, what);
    // The device opens once the first frame is shown, which a slow start can delay, and closes
    // as the program ends: the settlement is timed from the capture's end, 120 frames after it.
    // The sound plays in real time while the frames need not (a busy machine slows a few), so the
    // win's onset is looked for within 0.75 s of that time: the moment the win begins is where it
    // stands furthest above the 1.9 s of draw before it.
    const double expected = static_cast<double>(c.samples.size()) / 2 / kRate - 120 / 60.0;
    double draw = 0, win = -1e9;
    for (double at = expected - 0.75; at <= expected + 0.75; at += 0.05) {
      const double d = rmsDb(c.samples, at - 2.0, at - 0.1),
                   w = rmsDb(c.samples, at + 0.05, at + 1.25);
      if (w - d > win - draw) draw = d, win = w;
    }
    std::printf("%s: the draw %.1f dBFS, the win %.1f dBFS\n", what.c_str(), draw, win);
    EXPECT_GE(win - draw, 5) << what;
  }
}

}  // namespace
}  // namespace vk
