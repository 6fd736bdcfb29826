// The raster cache: SVG rasters kept as raw pixels beside a header of sums, checked on every read.
#include "runtime/sdl/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/utf8_path.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vk {
namespace {

constexpr char kMagic[8] = {'V', 'K', 'R', 'A', 'S', 'T', 'E', '1'};

// What a cache file starts with; the pixels follow, w x h of 4 bytes, row after row.
struct Header {
  char magic[8];
  std::uint32_t width, height;
  std::uint32_t format;  // the SDL pixel format of the pixels
  std::uint32_t opaque;
  std::uint64_t svgBytes, svgSum;  // the SVG it was rasterised from
  std::uint64_t pixelSum;
};

// A 64-bit sum of the bytes, eight at a time: any changed byte changes it (but for chance).
std::uint64_t sumOf(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  return h ^ (h >> 31);
}

// Whether every pixel of a 32-bit surface is fully opaque.
bool opaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0) return f->Amask == 0;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool all = true;
  for (int y = 0; y < surface->h && all; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) {
        all = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return all;
}

bool readWhole(const std::string& path, std::string& out) {
  std::ifstream in(utf8Path(path), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size));
}

// The surface in the file when it is exactly this SVG's raster at this size, else nullptr.
SDL_Surface* readCached(const std::string& file, int w, int h, std::uint64_t svgBytes,
                        std::uint64_t svgSum, bool& isOpaque) {
  std::ifstream in(utf8Path(file), std::ios::binary);
  if (!in) return nullptr;
  Header head{};
  if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return nullptr;
  if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 ||
      head.width != static_cast<std::uint32_t>(w) || head.height != static_cast<std::uint32_t>(h) ||
      head.svgBytes != svgBytes || head.svgSum != svgSum || SDL_BYTESPERPIXEL(head.format) != 4 ||
      SDL_ISPIXELFORMAT_FOURCC(head.format))
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, head.format);
  if (!s) return nullptr;
  const size_t row = static_cast<size_t>(w) * 4;
  bool ok = true;
  for (int y = 0; y < h && ok; ++y)
    ok = static_cast<bool>(in.read(
        static_cast<char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
        static_cast<std::streamsize>(row)));
  std::uint64_t sum = 0;
  if (ok && s->pitch == static_cast<int>(row))
    sum = sumOf(s->pixels, row * static_cast<size_t>(h));
  else
    ok = false;  // SDL pads no 32-bit row; one that it did is not read back
  if (!ok || in.peek() != std::char_traits<char>::eof() || sum != head.pixelSum) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  isOpaque = head.opaque != 0;
  return s;
}

// Writes the raster under a name of its own, then puts it in place in one step: a reader meets
// the old file or the whole new one. Failures only cost the next launch a raster.
void writeCached(const std::string& folder, const std::string& file, SDL_Surface* s,
                 std::uint64_t svgBytes, std::uint64_t svgSum, bool isOpaque) {
  const size_t row = static_cast<size_t>(s->w) * 4;
  if (s->format->BytesPerPixel != 4 || s->pitch != static_cast<int>(row)) return;
  std::error_code ec;
  std::filesystem::create_directories(utf8Path(folder), ec);
  static std::atomic<unsigned> serial{0};
#ifdef _WIN32
  const unsigned long process = static_cast<unsigned long>(SDL_ThreadID());
#else
  const auto process = static_cast<unsigned long>(getpid());
#endif
  const std::string temporary =
      file + "." + std::to_string(process) + "-" + std::to_string(serial++) + ".part";
  Header head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.width = static_cast<std::uint32_t>(s->w);
  head.height = static_cast<std::uint32_t>(s->h);
  head.format = s->format->format;
  head.opaque = isOpaque ? 1 : 0;
  head.svgBytes = svgBytes;
  head.svgSum = svgSum;
  head.pixelSum = sumOf(s->pixels, row * static_cast<size_t>(s->h));
  {
    std::ofstream out(utf8Path(temporary), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(static_cast<const char*>(s->pixels),
              static_cast<std::streamsize>(row * static_cast<size_t>(s->h)));
    out.close();
    if (!out) {
      std::filesystem::remove(utf8Path(temporary), ec);
      return;
    }
  }
  std::filesystem::rename(utf8Path(temporary), utf8Path(file), ec);
  if (ec) std::filesystem::remove(utf8Path(temporary), ec);
}

// The SVG's name without its folder and its .svg: what its cache files start with.
std::string spriteName(const std::string& svgPath) {
  const size_t slash = svgPath.find_last_of("/\\");
  std::string name = slash == std::string::npos ? svgPath : svgPath.substr(slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0)
    name.resize(name.size() - 4);
  return name;
}

// One size of each image is kept (the window's latest scale), and no piece of a write that was
// stopped: the folder stays the size of one set of rasters.
void keepOnly(const std::string& folder, const std::string& name, const std::string& kept) {
  std::error_code ec;
  const std::string prefix = name + "-";
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(utf8Path(folder), ec)) {
    const std::u8string own = entry.path().filename().u8string();
    const std::string file(own.begin(), own.end());
    if (file.rfind(prefix, 0) == 0 && folder + file != kept &&
        file.find_first_not_of("0123456789x", prefix.size()) == file.find('.', prefix.size()))
      stale.push_back(entry.path());
  }
  for (const auto& p : stale) std::filesystem::remove(p, ec);
}

#ifndef __EMSCRIPTEN__
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}
#endif

}  // namespace

std::string rasterCacheFolder() {
#ifdef __EMSCRIPTEN__
  return "";
#else
  if (const char* chosen = std::getenv("VK_RASTER_CACHE")) return withSlash(chosen);
#ifdef _WIN32
  const char* local = std::getenv("LOCALAPPDATA");
  return local && *local ? withSlash(local) + "Velmora Keno/rasters/" : "";
#else
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') return withSlash(xdg) + "velmora-keno/rasters/";
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? withSlash(home) + ".cache/velmora-keno/rasters/" : "";
#endif
#endif
}

RasterResult loadRaster(const std::string& svgPath, int w, int h, const std::string& cacheFolder) {
  RasterResult r;
  std::string svg;
  if (!readWhole(svgPath, svg)) {
    r.error = "cannot read the file";
    return r;
  }
  const std::uint64_t svgSum = sumOf(svg.data(), svg.size());
  std::string file;
  if (!cacheFolder.empty()) {
    file = cacheFolder + spriteName(svgPath) + "-" + std::to_string(w) + "x" + std::to_string(h) +
           ".raster";
    if ((r.surface = readCached(file, w, h, svg.size(), svgSum, r.opaque))) {
      r.fromCache = true;
      return r;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) {
    r.error = SDL_GetError();
    return r;
  }
  // Checked first: SDL_image's SVG loader leaks a little on a file that is not SVG at all.
  if (IMG_isSVG(rw)) {
    r.surface = IMG_LoadSizedSVG_RW(rw, w, h);
    if (r.surface)
      r.opaque = opaque(r.surface);
    else
      r.error = IMG_GetError();
  } else {
    r.error = "not an SVG file";
  }
  SDL_RWclose(rw);
  if (r.surface && !file.empty()) {
    writeCached(cacheFolder, file, r.surface, svg.size(), svgSum, r.opaque);
    keepOnly(cacheFolder, spriteName(svgPath), file);
  }
  return r;
}

}  // namespace vk
