// The jackpot's show painted frame by frame from the game's own drawing and its real images: no
// frame changes more than a quarter of the screen, and while it holds the screen the rays' light
// moves every frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/celebration.h"
#include "keno_fixture.h"
#include "presentation/catalogue.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::KenoGame;
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Paints the headless record's sprites (the texts left out: the count's figures are small) on a
// software renderer at half the logical size (the shares of the screen are the same), turned and
// scaled as drawn.
constexpr int kW = kScreenWidth / 2, kH = kScreenHeight / 2;
constexpr float kK = 0.5f;
class Painter {
 public:
  Painter()
      : canvas_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32),
                SDL_FreeSurface),
        renderer_(SDL_CreateSoftwareRenderer(canvas_.get())) {}
  ~Painter() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // This frame's pixels, RGBA, a row after another.
  std::vector<Uint32> paint(const std::vector<DrawnSprite>& sprites) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawnSprite& d : sprites) {
      const SpriteInfo& s = catalogue().sprites[static_cast<size_t>(d.sprite)];
      SDL_Texture* t = texture(d.sprite);
      if (!t) continue;
      const SDL_Rect src{d.frame * s.width, 0, s.width, s.height};
      const SDL_FRect dst{kK * static_cast<float>(d.x - s.originX * d.scale),
                          kK * static_cast<float>(d.y - s.originY * d.scale),
                          kK * static_cast<float>(s.width * d.scale),
                          kK * static_cast<float>(s.height * d.scale)};
      const SDL_FPoint centre{kK * static_cast<float>(s.originX * d.scale),
                              kK * static_cast<float>(s.originY * d.scale)};
      SDL_RenderCopyExF(renderer_, t, &src, &dst, d.degrees, &centre, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer_);
    std::vector<Uint32> out(static_cast<size_t>(kW * kH));
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas_->pixels) +
                                                        y * canvas_->pitch);
      std::copy(row, row + kW, out.begin() + y * kW);
    }
    return out;
  }

 private:
  SDL_Texture* texture(SpriteId id) {
    auto [at, added] = textures_.try_emplace(id, nullptr);
    if (!added) return at->second;
    const SpriteInfo& s = catalogue().sprites[static_cast<size_t>(id)];
    const fs::path file =
        fs::path(VK_SOURCE_DIR) / "assets" / "images" / (std::string(s.name) + ".svg");
    Surface raw(IMG_Load(file.string().c_str()), SDL_FreeSurface);
    EXPECT_NE(raw, nullptr) << s.name << ": " << IMG_GetError();
    if (raw) at->second = SDL_CreateTextureFromSurface(renderer_, raw.get());
    if (at->second) {
      SDL_SetTextureBlendMode(at->second, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(at->second, SDL_ScaleModeLinear);
    }
    return at->second;
  }

  Surface canvas_;
  SDL_Renderer* renderer_;
  std::map<SpriteId, SDL_Texture*> textures_;
};

// The share of the screen whose colour moved visibly (by more than 24 in a channel) between two
// frames, and the share of a box whose colour moved at all (by more than 2).
struct Change {
  double screen = 0, box = 0;
};
Change changed(const std::vector<Uint32>& a, const std::vector<Uint32>& b, SDL_Rect box) {
  long all = 0, inside = 0;
  const auto* p = reinterpret_cast<const Uint8*>(a.data());
  const auto* q = reinterpret_cast<const Uint8*>(b.data());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x, p += 4, q += 4) {
      const int most =
          std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
      all += most > 24;
      inside += most > 2 && x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
    }
  return {all / double(kW * kH), inside / double(box.w * box.h)};
}

TEST(JackpotFrames, NoFrameChangesAQuarterOfTheScreenAndTheRaysMoveEveryFrame) {
  // Below the plate, over the board's lower rows (in the painting's pixels): only the rays' light
  // and their sparks.
  const SDL_Rect belowPlate{150, 210, 180, 50};
  for (int theme : {1, 2}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    KenoGame game(3, "[prefs]\ntheme=" + std::to_string(theme) + "\n", true);
    game.bet(2);
    game.markFirst(10);
    game.playDraw(KenoGame::drawFor(9, false));
    Painter painter;
    std::vector<Uint32> last = painter.paint(game.platform->sprites);
    double most = 0;
    int frames = 0, raysStill = 0, raysFrames = 0;
    for (; game.world->exists<WinShow>(); ++frames) {
      game.frames();
      const std::vector<Uint32> now = painter.paint(game.platform->sprites);
      const Change c = changed(last, now, belowPlate);
      most = std::max(most, c.screen);
      EXPECT_LE(c.screen, 0.25) << "frame " << frames;
      const bool rays = std::any_of(game.platform->sprites.begin(), game.platform->sprites.end(),
                                    [](const DrawnSprite& d) { return d.sprite == sJackpotRays; });
      if (rays && raysFrames++ > 0 && c.box < 0.02) ++raysStill;
      last = now;
    }
    game.frames();  // the board alone again
    EXPECT_LE(changed(last, painter.paint(game.platform->sprites), belowPlate).screen, 0.25);
    EXPECT_GT(raysFrames, 300);
    EXPECT_EQ(raysStill, 0) << "the rays' light moves below the plate every frame";
    EXPECT_GT(most, 0.05) << "the show changes the screen at all";
  }
}

}  // namespace
}  // namespace vk
