// The raster cache: a raster read back equals the one rasterised, and a changed SVG or any damage
// to a cache file only costs a raster again, never a crash or a wrong picture.
#include "runtime/sdl/raster_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../runtime/temp_dir.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

const char* const kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
    "<rect x='2' y='2' width='20' height='16' fill='#c03020'/>"
    "<circle cx='30' cy='10' r='6' fill='#2060c0' fill-opacity='0.5'/></svg>";

std::string pixelsOf(SDL_Surface* s) {
  std::string out;
  for (int y = 0; y < s->h; ++y)
    out.append(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  return out;
}

struct Fixture {
  test::TempDir dir;
  std::string svg = dir.file("sSquare.svg"), cache = dir.file("cache") + "/";
  Fixture(const char* text = kSquare) { std::ofstream(svg, std::ios::binary) << text; }

  // The raster's pixels, and whether they came from the cache.
  std::string load(int w, int h, bool& cached, const std::string& folder) const {
    RasterResult r = loadRaster(svg, w, h, folder);
    EXPECT_TRUE(r.surface) << r.error;
    if (!r.surface) return "";
    cached = r.fromCache;
    const std::string pixels = pixelsOf(r.surface);
    SDL_FreeSurface(r.surface);
    return pixels;
  }
  std::string load(int w, int h, bool& cached) const { return load(w, h, cached, cache); }
  std::string file(int w, int h) const {
    return cache + "sSquare-" + std::to_string(w) + "x" + std::to_string(h) + ".raster";
  }
};

TEST(RasterCache, ReadBackIsTheRasterItself) {
  Fixture f;
  bool cached = true;
  const std::string fresh = f.load(80, 40, cached);
  EXPECT_FALSE(cached);
  ASSERT_TRUE(fs::exists(f.file(80, 40)));
  EXPECT_EQ(f.load(80, 40, cached), fresh);
  EXPECT_TRUE(cached);
  // Without a folder it rasterises, the same pixels.
  EXPECT_EQ(f.load(80, 40, cached, ""), fresh);
  EXPECT_FALSE(cached);

  // Another size is another raster; only the latest size is kept.
  EXPECT_FALSE((f.load(120, 60, cached), cached));
  EXPECT_TRUE(fs::exists(f.file(120, 60)));
  EXPECT_FALSE(fs::exists(f.file(80, 40)));
}

TEST(RasterCache, AChangedSvgIsRasterisedAgain) {
  Fixture f;
  bool cached = false;
  f.load(80, 40, cached);
  // The same length, one colour changed: the sum of its bytes tells.
  std::string changed = kSquare;
  changed.replace(changed.find("#c03020"), 7, "#20c030");
  std::ofstream(f.svg, std::ios::binary | std::ios::trunc) << changed;
  const std::string now = f.load(80, 40, cached);
  EXPECT_FALSE(cached);
  EXPECT_EQ(now, Fixture(changed.c_str()).load(80, 40, cached, ""));
  EXPECT_TRUE((f.load(80, 40, cached), cached));  // and cached anew
}

TEST(RasterCache, ADamagedFileIsNeverDrawn) {
  const auto edit = [](const std::string& path, const std::function<void(std::string&)>& change) {
    std::string bytes = test::readFile(path);
    change(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> damage;
  } cases[] = {
      {"empty", [&](const std::string& p) { edit(p, [](std::string& b) { b.clear(); }); }},
      {"cut short in the header",
       [&](const std::string& p) { edit(p, [](std::string& b) { b.resize(20); }); }},
      {"cut short in the pixels",
       [&](const std::string& p) { edit(p, [](std::string& b) { b.resize(b.size() - 7); }); }},
      {"longer", [&](const std::string& p) { edit(p, [](std::string& b) { b += "xx"; }); }},
      {"a pixel changed",
       [&](const std::string& p) { edit(p, [](std::string& b) { b[b.size() / 2] ^= 0x10; }); }},
      {"the size changed",
       [&](const std::string& p) { edit(p, [](std::string& b) { b[8] ^= 1; }); }},
      {"the format changed",
       [&](const std::string& p) {
         edit(p, [](std::string& b) { std::memset(&b[16], 0x7f, 4); });
       }},
      {"not a cache file at all",
       [&](const std::string& p) { std::ofstream(p, std::ios::trunc) << "<svg/>"; }},
      {"a folder in its place",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directories(p);
       }},
  };
  for (const Case& c : cases) {
    Fixture f;
    bool cached = false;
    const std::string fresh = f.load(80, 40, cached);
    c.damage(f.file(80, 40));
    EXPECT_EQ(f.load(80, 40, cached), fresh) << c.what;
    EXPECT_FALSE(cached) << c.what;
  }
}

TEST(RasterCache, AFileThatIsNoSvgIsAnErrorCachedOrNot) {
  Fixture f("not an image");
  const RasterResult r = loadRaster(f.svg, 10, 10, f.cache);
  EXPECT_EQ(r.surface, nullptr);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(loadRaster(f.dir.file("missing.svg"), 10, 10, f.cache).error.empty());
}

}  // namespace
}  // namespace vk
