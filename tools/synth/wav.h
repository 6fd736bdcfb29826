// Writing 16-bit PCM WAV files, and reading back the PCM or floating-point ones a synthesiser
// writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Writes a RIFF/WAVE file of interleaved samples through a temporary file renamed into place, so
// a failed write never leaves a half-written sound where the game looks for it. False if it
// could not.
bool writeWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples,
              int channels = 1);

struct Audio {
  int rate = 0, channels = 0;
  std::vector<double> samples;  // interleaved, full scale 1
};

// 16-bit PCM or 32-bit float, plain or in the extensible format; false with `error` otherwise.
bool readWav(const std::string& path, Audio& out, std::string& error);

}  // namespace synth
