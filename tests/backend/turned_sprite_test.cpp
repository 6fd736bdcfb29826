// The SDL backend's turned and scaled copies, read back from its own screenshot: a bar turned
// about its origin point lies where the turn puts it, and a scaled one reaches as far as its scale.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../runtime/temp_dir.h"
#include "runtime/sdl/sdl_platform.h"

namespace vk {
namespace {

// One sprite: a white bar 200 x 20, its origin the middle of its left end.
constexpr SpriteInfo kSprites[] = {{"bar", 1, 200, 20, 0, 10}};

struct Drawing {
  double degrees, scale;
  struct Point {
    int x, y;
    bool lit;
  } points[4];
};

TEST(SdlTurnedSprites, LieWhereTheTurnAndTheScalePutThem) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir dir;
  setenv("VK_RASTER_CACHE", dir.file("rasters").c_str(), 1);  // not the user's own cache
  std::filesystem::create_directories(dir.path() / "assets" / "images");
  test::writeFile(dir.file("assets/images/bar.svg"),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='20'>"
                  "<rect width='200' height='20' fill='#ffffff'/></svg>");
  // Drawn with its origin at the screen's middle (480, 320).
  const Drawing kCases[] = {
      {0, 1, {{600, 320, true}, {690, 320, false}, {480, 420, false}, {380, 320, false}}},
      {90, 1, {{480, 420, true}, {480, 510, true}, {600, 320, false}, {480, 530, false}}},
      {180, 1, {{380, 320, true}, {600, 320, false}, {285, 320, true}, {270, 320, false}}},
      {0, 1.5, {{770, 320, true}, {480 + 312, 320, false}, {600, 332, true}, {600, 340, false}}},
      {45,
       2,
       {{480 + 200, 320 + 200, true},
        {480 + 290, 320 + 290, false},
        {480 + 260, 320, false},
        {480 + 100, 320 + 100, true}}},
  };
  for (const Drawing& c : kCases) {
    SCOPED_TRACE("turned " + std::to_string(c.degrees) + ", scaled " + std::to_string(c.scale));
    SdlOptions options;
    options.title = "turned sprite test";
    options.assetsFolder = dir.path().string() + "/assets/";
    options.saveFolder = dir.path().string() + "/";
    options.vsync = false;
    options.keepLastFrame = true;
    const Catalogue catalogue{kSprites, {}, {}};
    SdlPlatform platform(catalogue, options);
    platform.beginFrame();
    platform.drawSpriteTurned(0, 0, 480, 320, c.degrees, c.scale);
    platform.endFrame();
    platform.present();
    std::string error;
    ASSERT_TRUE(platform.saveScreenshot(dir.file("shot.png"), error)) << error;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load(dir.file("shot.png").c_str()),
                                                             SDL_FreeSurface);
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
    ASSERT_NE(shot, nullptr);
    const double px = shot->w / double(kScreenWidth);
    for (const Drawing::Point& p : c.points) {
      const int x = static_cast<int>(p.x * px), y = static_cast<int>(p.y * px);
      const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
      const Uint32 green = (reinterpret_cast<const Uint32*>(row)[x] >> 8) & 0xff;
      EXPECT_EQ(green > 128, p.lit) << "at (" << p.x << ", " << p.y << "): " << green;
    }
  }
}

}  // namespace
}  // namespace vk
