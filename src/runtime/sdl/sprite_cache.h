// SDL2 backend, sprites: each SVG rasterised at the real pixel scale on helper threads as a frame
// first draws it, made a texture on the frame loop, and let go when no frame has drawn it a while.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets.h"
#include "runtime/loader.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vk {

class SpriteCache {
 public:
  // Rasters asked for while caching is on are kept in cacheFolder ("" for none) and read back
  // from it at the next launch.
  SpriteCache(const Catalogue& catalogue, std::string assets, std::string cacheFolder = "");
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The slot a frame's drawing of this sprite stands for (its raster asked for now if it has
  // none), or nullptr for an id not in the catalogue.
  const void* use(SpriteId id, double rasterScale, std::uint64_t frame);
  // Whether the slot's raster is still being made.
  bool pending(const void* slot) const;
  // The frame loop rasterises beside the helpers, then makes the texture of this pending slot.
  void helpNow() { loader_->helpNow(); }
  void upload(const void* slot, SDL_Renderer* renderer);
  // Where render draws the slot's image, in the canvas's pixels (a turned one: the upright box
  // round it).
  SDL_Rect place(const void* slot, double x, double y, double scale, double degrees = 0,
                 double zoom = 1) const;
  // Draws frame `frame` of the slot's sprite with its origin at (x, y), logical units, turned
  // `degrees` clockwise and scaled by `zoom` about that origin.
  void render(SDL_Renderer* renderer, const void* slot, int frame, double x, double y, double scale,
              double degrees = 0, double zoom = 1) const;

  // Only what the first frame draws goes through the raster cache: the start-up waits for those
  // rasters, and the cache stays as small as one screen's images. The platform turns it off
  // once that frame is on screen.
  void stopCaching() { caching_ = false; }
  // Gives back the textures no frame drew for a while; true when any went.
  bool evict(std::uint64_t frame);
  // Lets every texture go (another screen, another scale, a lost device); each is rasterised
  // again when next drawn.
  void dropAll();

 private:
  struct Raster;
  struct Slot {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the whole strip, in pixels
    bool tried = false;
    bool warned = false;
    std::uint64_t lastDrawn = 0;      // the frame that last drew it
    std::shared_ptr<Raster> pending;  // asked for, not yet a texture
  };

  void request(SpriteId id, double rasterScale, Loader::Urgency urgency);

  const Catalogue& catalogue_;
  const std::string assets_;
  const std::string cacheFolder_;
  bool caching_ = true;
  std::unique_ptr<Loader> loader_;
  std::vector<Slot> sprites_;
};

}  // namespace vk
