// What the game's assets take once decoded: sprites as RGBA pixels, sounds as mixer samples.
#pragma once

#include <cstdint>
#include <string>

namespace vk::bench {

struct Decoded {
  std::uint64_t sprites = 0;  // every sprite's frames rasterised at 960 x 640, 4 bytes a pixel
  std::uint64_t sounds = 0;   // every effect at the mixer's 44.1 kHz, 16-bit stereo
};

// From the catalogue and the headers of the sounds as rendered, WAV files under renderedFolder
// (with a trailing '/').
Decoded decodedAssets(const std::string& renderedFolder);

}  // namespace vk::bench
