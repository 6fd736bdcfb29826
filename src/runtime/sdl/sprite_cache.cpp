// SDL2 backend, sprites: rasters on the helpers, textures on the frame loop, idle ones let go.
#include "runtime/sdl/sprite_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/sdl/raster_cache.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/sdl/texture_copy.h"

namespace vk {
namespace {

// A sprite no frame has drawn for this long (another screen's, the other theme's, a curtain after
// its bonus) gives its texture back; it is rasterised again when it is next drawn.
constexpr std::uint64_t kSpriteIdleFrames = 600;

int roundi(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// An SVG rasterised to a surface off the frame loop (or read back from the raster cache); the
// texture is made on the frame loop.
struct SpriteCache::Raster final : Loader::Job {
  Raster(std::string file, int w, int h, std::string cache)
      : path(std::move(file)), width(w), height(h), cacheFolder(std::move(cache)) {}
  ~Raster() override {
    if (surface) SDL_FreeSurface(surface);
  }
  void run() override {
    RasterResult r = loadRaster(path, width, height, cacheFolder);
    surface = r.surface;
    opaque = r.opaque;
    error = std::move(r.error);
  }
  const std::string path;
  const int width, height;
  const std::string cacheFolder;  // "" to rasterise without the cache
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  std::string error;
};

SpriteCache::SpriteCache(const Catalogue& catalogue, std::string assets, std::string cacheFolder)
    : catalogue_(catalogue),
      assets_(std::move(assets)),
      cacheFolder_(std::move(cacheFolder)),
      loader_(std::make_unique<Loader>(loaderHelpers())),
      sprites_(catalogue.sprites.size()) {}

SpriteCache::~SpriteCache() {
  loader_.reset();  // no helper is at work from here, and what they made is freed with the jobs
  dropAll();
}

void SpriteCache::request(SpriteId id, double rasterScale, Loader::Urgency urgency) {
  Slot& s = sprites_[static_cast<size_t>(id)];
  s.tried = true;
  const SpriteInfo& info = catalogue_.sprites[static_cast<size_t>(id)];
  const int w = std::max(1, roundi(info.frames * info.width * rasterScale));
  const int h = std::max(1, roundi(info.height * rasterScale));
  s.pending = std::make_shared<Raster>(assets_ + "images/" + info.name + ".svg", w, h,
                                       caching_ ? cacheFolder_ : std::string());
  loader_->submit(s.pending, urgency);
}

const void* SpriteCache::use(SpriteId id, double rasterScale, std::uint64_t frame) {
  if (id < 0 || static_cast<size_t>(id) >= sprites_.size()) return nullptr;
  Slot& s = sprites_[static_cast<size_t>(id)];
  if (!s.tried) request(id, rasterScale, Loader::Urgency::Now);
  s.lastDrawn = frame;
  return &s;
}

bool SpriteCache::pending(const void* slot) const {
  return static_cast<const Slot*>(slot)->pending != nullptr;
}

void SpriteCache::upload(const void* slot, SDL_Renderer* renderer) {
  Slot& s = sprites_[static_cast<size_t>(static_cast<const Slot*>(slot) - sprites_.data())];
  std::shared_ptr<Raster> r = std::move(s.pending);
  loader_->finish(*r);
  if (r->surface) {
    s.texture = SDL_CreateTextureFromSurface(renderer, r->surface);
    // A fully opaque image (a background) is copied, not blended: much cheaper on a software
    // renderer.
    if (s.texture && r->opaque) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    s.width = r->surface->w;
    s.height = r->surface->h;
    if (!s.texture) r->error = SDL_GetError();
  }
  if (!s.texture && !s.warned) {
    s.warned = true;
    sdlWarn("cannot load image " + r->path + " (" + r->error + "); it is not drawn");
  }
}

// Only what the screens of late use keep their textures: a screen's images are rasterised when
// it first draws them (on helper threads, side by side), not all of both themes at start-up.
bool SpriteCache::evict(std::uint64_t frame) {
  if (frame % 60 != 0) return false;
  bool any = false;
  for (Slot& s : sprites_) {
    if (!s.tried || s.pending || frame - s.lastDrawn < kSpriteIdleFrames) continue;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.tried = false;
    any = true;
  }
  return any;
}

void SpriteCache::dropAll() {
  for (Slot& s : sprites_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.tried = false;
    s.pending.reset();  // a raster under way is dropped when its helper is done with it
  }
}

void SpriteCache::render(SDL_Renderer* renderer, const void* slot, int frame, double x, double y,
                         double scale, double degrees, double zoom) const {
  const auto* s = static_cast<const Slot*>(slot);
  if (!s->texture) return;
  const SpriteInfo& info = catalogue_.sprites[static_cast<size_t>(s - sprites_.data())];
  const int frames = std::max(1, info.frames);
  int f = frame % frames;
  if (f < 0) f += frames;
  const int sx0 = f * s->width / frames, sx1 = (f + 1) * s->width / frames;
  SDL_Rect src{sx0, 0, sx1 - sx0, s->height};
  if (degrees == 0 && zoom == 1) {
    copyTexture(renderer, s->texture, src, place(slot, x, y, scale));
    return;
  }
  // The rect scaled about the origin point, round which SDL turns it.
  const SDL_FRect turned{static_cast<float>((x - info.originX * zoom) * scale),
                         static_cast<float>((y - info.originY * zoom) * scale),
                         static_cast<float>(info.width * zoom * scale),
                         static_cast<float>(info.height * zoom * scale)};
  const SDL_FPoint centre{static_cast<float>(info.originX * zoom * scale),
                          static_cast<float>(info.originY * zoom * scale)};
  copyTextureTurned(renderer, s->texture, src, turned, degrees, centre);
}

SDL_Rect SpriteCache::place(const void* slot, double x, double y, double scale, double degrees,
                            double zoom) const {
  const auto* s = static_cast<const Slot*>(slot);
  const SpriteInfo& info = catalogue_.sprites[static_cast<size_t>(s - sprites_.data())];
  if (degrees == 0 && zoom == 1) {
    const double left = x - info.originX, top = y - info.originY;
    const int dx0 = roundi(left * scale), dy0 = roundi(top * scale);
    const int dx1 = roundi((left + info.width) * scale), dy1 = roundi((top + info.height) * scale);
    return {dx0, dy0, dx1 - dx0, dy1 - dy0};
  }
  // Turned, it covers the upright box round its four corners turned about the origin point.
  const double c = std::cos(degrees * M_PI / 180), n = std::sin(degrees * M_PI / 180);
  double x0 = x, y0 = y, x1 = x, y1 = y;
  for (double u : {-info.originX * zoom, (info.width - info.originX) * zoom})
    for (double v : {-info.originY * zoom, (info.height - info.originY) * zoom}) {
      const double px = x + u * c - v * n, py = y + u * n + v * c;
      x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
  const int dx0 = static_cast<int>(std::floor(x0 * scale)),
            dy0 = static_cast<int>(std::floor(y0 * scale));
  return {dx0, dy0, static_cast<int>(std::ceil(x1 * scale)) - dx0,
          static_cast<int>(std::ceil(y1 * scale)) - dy0};
}

}  // namespace vk
