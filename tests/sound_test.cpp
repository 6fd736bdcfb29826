// Sound as a player hears it: every shipped sound decoded from its Ogg Vorbis file and measured
// through a phone speaker's model (levels, loss, peaks, loops), and the measuring itself checked
// against sounds whose answers are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "presentation/catalogue.h"
#include "sound/measure.h"

namespace vk {
namespace {

using sound::Decoded;

std::vector<std::pair<std::string, bool>> catalogued() {
  std::vector<std::pair<std::string, bool>> out;
  for (const SoundInfo& s : catalogue().sounds) out.emplace_back(s.name, s.looped);
  return out;
}

Decoded tone(double hz, double seconds, int channels = 1, double amplitude = 0.5) {
  Decoded d;
  d.rate = 44100;
  d.channels = channels;
  const auto frames = static_cast<size_t>(seconds * d.rate);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      d.samples.push_back(amplitude *
                          std::sin(2 * 3.141592653589793 * hz * static_cast<double>(i) / d.rate));
  return d;
}

// The speaker model is the 4th-order Butterworth high-pass at 300 Hz it claims to be: its loss
// at each frequency is the curve's, 10 log10(1 + (300 / f)^8).
TEST(SoundMeasure, SpeakerModelFollowsTheButterworthCurve) {
  for (double hz : {150.0, 220.0, 300.0, 440.0, 1000.0, 4000.0}) {
    SCOPED_TRACE(hz);
    const double expected = 10 * std::log10(1 + std::pow(300 / hz, 8));
    EXPECT_NEAR(sound::measure(tone(hz, 1), false).lossDb, expected, std::max(0.15, expected / 50));
  }
}

// A burst of tone in silence: its level is the burst's own, however much silence surrounds it;
// a loop whose end jumps away from its start is caught, and one that is one whole cycle is not.
TEST(SoundMeasure, ActiveLevelPeaksAndSeams) {
  Decoded burst = tone(1000, 0.2);
  burst.samples.resize(burst.samples.size() * 10, 0.0);  // 1.8 s of silence after it
  const sound::Levels l = sound::measure(burst, false);
  EXPECT_NEAR(l.activeDb, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.1);
  EXPECT_NEAR(l.peakDb, 20 * std::log10(0.5), 0.01);
  EXPECT_NEAR(l.seconds, 2.0, 1e-9);

  Decoded whole = tone(441, 1, 2);  // 441 cycles: the end runs into the start
  sound::Levels seam = sound::measure(whole, true);
  EXPECT_LE(seam.seamJump, seam.typicalStep);
  EXPECT_LT(seam.seamBumpDb, 0.1);
  Decoded cut = tone(441, 0.9901, 2);  // stops part way through a cycle
  for (size_t i = cut.samples.size() / 2; i < cut.samples.size(); ++i) cut.samples[i] *= 0.25;
  seam = sound::measure(cut, true);
  EXPECT_GT(seam.seamJump, seam.typicalStep);
  EXPECT_NEAR(seam.seamBumpDb, 12.0, 0.5);  // a quarter of the level after the seam's second
}

// The limits catch each fault they name: a fixture of rows that miss them one at a time.
TEST(SoundMeasure, FaultsNameEachMissedLimit) {
  auto effect = [](const char* name, double active, double seconds = 1) {
    sound::Row r{name, false, 1, 44100, {}};
    r.levels.activeDb = active;
    r.levels.peakDb = -3;
    r.levels.seconds = seconds;
    r.levels.weightDb = active + 10 * std::log10(seconds);
    return r;
  };
  sound::Row music{"Music", true, 2, 44100, {}};
  music.levels.activeDb = -24;
  music.levels.peakDb = -6;
  music.levels.seconds = 90;
  music.levels.typicalStep = 0.03;
  const std::vector<sound::Row> good = {effect("Win", -15, 1.3),    effect("WinJackpot", -15, 3.5),
                                        effect("Ding", -16),        music,
                                        effect("Lose", -17.5, 0.9), effect("BigWin", -15, 2.6)};
  EXPECT_TRUE(sound::faults(good).empty());

  struct Case {
    const char* fault;
    void (*spoil)(std::vector<sound::Row>&);
  } const kCases[] = {
      {"Ding: peak", [](std::vector<sound::Row>& r) { r[2].levels.peakDb = -0.5; }},
      {"Ding: loses", [](std::vector<sound::Row>& r) { r[2].levels.lossDb = 3.5; }},
      {"the effects span 5.0 dB", [](std::vector<sound::Row>& r) { r[2].levels.activeDb = -20; }},
      {"Music: loses", [](std::vector<sound::Row>& r) { r[3].levels.lossDb = 7; }},
      {"Music: music in 1 channels", [](std::vector<sound::Row>& r) { r[3].channels = 1; }},
      {"Music: 22050 Hz", [](std::vector<sound::Row>& r) { r[3].rate = 22050; }},
      {"Music: a loop of 31.0 s", [](std::vector<sound::Row>& r) { r[3].levels.seconds = 31; }},
      {"Music: the seam steps", [](std::vector<sound::Row>& r) { r[3].levels.seamJump = 0.2; }},
      {"Music: a bump", [](std::vector<sound::Row>& r) { r[3].levels.seamBumpDb = 4; }},
      {"Music: -0.5 to 2.0 dB under",
       [](std::vector<sound::Row>& r) { r[3].levels.activeDb = -17; }},
      {"Music: 11.5 to 14.0 dB under",
       [](std::vector<sound::Row>& r) { r[3].levels.activeDb = -29; }},
      {"WinJackpot is no weightier", [](std::vector<sound::Row>& r) { r[1].levels.seconds = 1; }},
      {"Lose is not under Win", [](std::vector<sound::Row>& r) { r[4].levels.activeDb = -14.5; }},
      {"Lose is not under Win", [](std::vector<sound::Row>& r) { r[4].levels.seconds = 1.5; }},
      {"Lose is not under Win", [](std::vector<sound::Row>& r) { r[4].levels.weightDb = -15; }},
      {"BigWin is not louder", [](std::vector<sound::Row>& r) { r[5].levels.seconds = 1.2; }},
      {"BigWin is not louder", [](std::vector<sound::Row>& r) { r[5].levels.activeDb = -16; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fault);
    std::vector<sound::Row> rows = good;
    c.spoil(rows);
    const std::vector<std::string> found = sound::faults(rows);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find(c.fault), std::string::npos) << found[0];
  }
}

// Every sound the game ships, decoded as the game plays it, meets every limit; the table of what
// was measured is printed with the test.
TEST(Sounds, EverySoundCarriesOnAPhoneSpeakerAtEvenLevels) {
  std::vector<sound::Row> rows;
  std::string error;
  ASSERT_TRUE(sound::measureAll(std::string(VK_ASSET_DIR) + "/sounds", catalogued(), rows, error))
      << error;
  std::printf("%s", sound::table(rows).c_str());
  for (const std::string& fault : sound::faults(rows)) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace vk
