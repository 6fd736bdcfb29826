// RIFF/WAVE: the 44-byte header, then the samples, little-endian whatever the machine; and the
// reader of a synthesiser's output.
#include "wav.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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

bool writeWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples,
              int channels) {
  const auto ch = static_cast<std::uint32_t>(channels);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  tag(bytes, "RIFF");
  put32(bytes, 36 + dataBytes);
  tag(bytes, "WAVE");
  tag(bytes, "fmt ");
  put32(bytes, 16);  // PCM format chunk
  put16(bytes, 1);   // PCM
  put16(bytes, ch);
  put32(bytes, static_cast<std::uint32_t>(rate));
  put32(bytes, static_cast<std::uint32_t>(rate) * 2 * ch);  // bytes per second
  put16(bytes, 2 * ch);                                     // bytes per frame
  put16(bytes, 16);                                         // bits per sample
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

namespace {

std::uint32_t le(const std::string& b, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

bool readWav(const std::string& path, Audio& out, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string b(in ? static_cast<size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(b.data(), static_cast<std::streamsize>(b.size()));
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t size = std::min<size_t>(le(b, at + 4, 4), b.size() - at - 8);
    if (id == "fmt " && size >= 16) {
      format = static_cast<int>(le(b, at + 8, 2));
      out.channels = static_cast<int>(le(b, at + 10, 2));
      out.rate = static_cast<int>(le(b, at + 12, 4));
      bits = static_cast<int>(le(b, at + 22, 2));
      if (format == 0xfffe && size >= 26) format = static_cast<int>(le(b, at + 32, 2));
    } else if (id == "data") {
      // The loops read bytes directly: a minute of music is millions of samples, in debug builds
      // too.
      const auto* d = reinterpret_cast<const unsigned char*>(b.data()) + at + 8;
      if (format == 1 && bits == 16) {
        out.samples.resize(size / 2);
        for (size_t i = 0; i < size / 2; ++i)
          out.samples[i] = static_cast<std::int16_t>(d[2 * i] | d[2 * i + 1] << 8) / 32768.0;
      } else if (format == 3 && bits == 32) {
        out.samples.resize(size / 4);
        for (size_t i = 0; i < size / 4; ++i) {
          const std::uint32_t v = static_cast<std::uint32_t>(d[4 * i]) | d[4 * i + 1] << 8 |
                                  d[4 * i + 2] << 16 |
                                  static_cast<std::uint32_t>(d[4 * i + 3]) << 24;
          float f;
          std::memcpy(&f, &v, 4);
          out.samples[i] = f;
        }
      } else {
        error = "samples neither 16-bit PCM nor 32-bit float";
        return false;
      }
    }
    at += 8 + size + (size & 1);
  }
  if (out.channels < 1 || out.rate < 1 || out.samples.empty()) {
    error = "no format or no samples";
    return false;
  }
  return true;
}

}  // namespace synth
