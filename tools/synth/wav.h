// Writing 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Writes a mono RIFF/WAVE file through a temporary file renamed into place, so a failed write
// never leaves a half-written sound where the game looks for it. False if it could not.
bool writeWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples);

}  // namespace synth
