// Measures a built sound as a player's speaker would give it: decoded from the file the game
// ships, its level over the part that sounds, what a phone speaker takes off it, its peak, and
// for a loop how its end runs into its start.
#pragma once

#include <string>
#include <vector>

namespace vk::sound {

struct Decoded {
  int rate = 0, channels = 0;
  std::vector<double> samples;  // interleaved, full scale 1
  double seconds() const {
    return channels > 0 && rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0;
  }
};

// An Ogg Vorbis file, decoded whole; false with `error` when it is not one.
bool decodeOgg(const std::string& path, Decoded& out, std::string& error);

// A phone's loudspeaker, as far as level goes: a 4th-order Butterworth high-pass at 300 Hz,
// applied to each channel (a loop runs through it twice, so its start hears its end).
std::vector<double> speaker(const Decoded& d, bool loop);

struct Levels {
  double seconds = 0;
  double peakDb = 0;       // the highest sample, dBFS
  double activeDb = 0;     // RMS over the 10 ms blocks within 20 dB of the loudest one, dBFS
  double speakerDb = 0;    // the same blocks' RMS through the speaker model
  double lossDb = 0;       // activeDb - speakerDb
  double weightDb = 0;     // the whole sound's energy, dB re full scale for a second: a louder
                           // or longer sound weighs more
  double seamJump = 0;     // a loop: the step from its last sample to its first...
  double typicalStep = 0;  // ...beside the 99.9th percentile of its sample-to-sample steps
  double seamBumpDb = 0;   // a loop: the level change between the second either side of the seam
};

Levels measure(const Decoded& d, bool loop);

// What every shipped sound must meet, as measured above.
inline constexpr double kMaxPeakDb = -1;       // no sample above -1 dBFS
inline constexpr double kMaxEffectLossDb = 3;  // through the speaker model
inline constexpr double kMaxMusicLossDb = 6;
inline constexpr double kEffectSpreadDb = 4;    // the effects' active levels, loudest to quietest
inline constexpr double kMusicUnderMinDb = 4;   // the music under the quietest effect by this...
inline constexpr double kMusicUnderMaxDb = 12;  // ...and under the loudest by no more than this
inline constexpr double kMusicMinSeconds = 60, kMusicMaxSeconds = 120;
inline constexpr double kMaxSeamBumpDb = 3;   // the second either side of the seam
inline constexpr double kLossUnderWinDb = 2;  // each loss sound's active level under Win's...
inline constexpr double kLossLighterDb = 3;   // ...and its energy, while no longer than Win

struct Row {
  std::string name;
  bool music = false;
  int channels = 0, rate = 0;
  Levels levels;
};

// Every named sound decoded from DIR/<name>.ogg and measured; false with `error` when one cannot
// be read.
bool measureAll(const std::string& dir, const std::vector<std::pair<std::string, bool>>& sounds,
                std::vector<Row>& rows, std::string& error);

// Each way the rows miss the limits above, in words; empty when they meet them all.
std::vector<std::string> faults(const std::vector<Row>& rows);

// The rows as a Markdown table.
std::string table(const std::vector<Row>& rows);

}  // namespace vk::sound
