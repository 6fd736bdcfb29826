// RIFF/WAVE writer: the 44-byte header, then the samples, little-endian whatever the machine.
#include "wav.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace synth {
namespace {

void put16(std::vector<char>& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::vector<char>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

void tag(std::vector<char>& out, const char* four) { out.insert(out.end(), four, four + 4); }

}  // namespace

bool writeWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  tag(bytes, "RIFF");
  put32(bytes, 36 + dataBytes);
  tag(bytes, "WAVE");
  tag(bytes, "fmt ");
  put32(bytes, 16);  // PCM format chunk
  put16(bytes, 1);   // PCM
  put16(bytes, 1);   // mono
  put32(bytes, static_cast<std::uint32_t>(rate));
  put32(bytes, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
  put16(bytes, 2);                                     // bytes per frame
  put16(bytes, 16);                                    // bits per sample
  tag(bytes, "data");
  put32(bytes, dataBytes);
  bytes.resize(44 + dataBytes);
  char* data = bytes.data() + 44;
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(samples[i]);
    data[2 * i] = static_cast<char>(v & 0xff);
    data[2 * i + 1] = static_cast<char>(v >> 8);
  }

  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::remove(temporary.c_str());
  return !ec;
}

}  // namespace synth
