// Decoded sizes from the sprite catalogue and the WAV files' format and data chunks.
#include "decoded.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "presentation/catalogue.h"

namespace vk::bench {
namespace {

constexpr std::uint64_t kMixerRate = 44100;
constexpr std::uint64_t kMixerFrameBytes = 4;  // 16-bit stereo

std::uint32_t le(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Bytes of a WAV file's samples once converted to the mixer's format.
std::uint64_t mixerBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    throw std::runtime_error(path + " is not a WAV file");
  std::uint64_t rate = 0, frameBytes = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const std::uint32_t size = le(chunk + 4, 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
      rate = le(fmt + 4, 4);
      frameBytes = le(fmt + 12, 2);  // block align: bytes of one sample of every channel
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0 && rate > 0 && frameBytes > 0) {
      const std::uint64_t frames = size / frameBytes;
      return (frames * kMixerRate + rate - 1) / rate * kMixerFrameBytes;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  throw std::runtime_error(path + " has no samples");
}

}  // namespace

Decoded decodedAssets(const std::string& renderedFolder) {
  Decoded d;
  for (const SpriteInfo& s : catalogue().sprites)
    d.sprites += static_cast<std::uint64_t>(s.frames) * s.width * s.height * 4;
  // The music streams: only the effects are held decoded.
  for (const SoundInfo& s : catalogue().sounds)
    if (!s.looped) d.sounds += mixerBytes(renderedFolder + s.name + ".wav");
  return d;
}

}  // namespace vk::bench
