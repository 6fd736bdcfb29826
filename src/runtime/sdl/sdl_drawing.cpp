// SDL2 backend, drawing: sprites rasterised on helper threads, the text cache, frames recorded
// and rendered into the canvas only when they differ from the one it holds, presenting.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/output_file.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/sdl/text_cache.h"
#include "runtime/shown.h"

namespace vk {
namespace {

// Frames the pixel scale must hold still (a window being dragged larger) before re-rasterising.
constexpr int kRasterSettleFrames = 10;
// A sprite no frame has drawn for this long (another screen's, the other theme's, a curtain after
// its bonus) gives its texture back; it is rasterised again when it is next drawn.
constexpr std::uint64_t kSpriteIdleFrames = 600;

// A write-only SDL stream that appends to a string: the PNG is made in memory, so that writing it
// to disk is one checked write.
SDL_RWops* appendingStream(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) {
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
    if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("cannot seek");
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(c->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* c) {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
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

int roundi(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// An SVG rasterised to a surface off the frame loop; the texture is made on the frame loop.
struct SdlPlatform::Raster final : Loader::Job {
  Raster(std::string file, int w, int h) : path(std::move(file)), width(w), height(h) {}
  ~Raster() override {
    if (surface) SDL_FreeSurface(surface);
  }
  void run() override {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
      error = SDL_GetError();
      return;
    }
    // Checked first: SDL_image's SVG loader leaks a little on a file that is not SVG at all.
    if (IMG_isSVG(rw)) {
      surface = IMG_LoadSizedSVG_RW(rw, width, height);
      if (surface)
        opaque = vk::opaque(surface);
      else
        error = IMG_GetError();
    } else {
      error = "not an SVG file";
    }
    SDL_RWclose(rw);
  }
  const std::string path;
  const int width, height;
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  std::string error;
};

void SdlPlatform::flushRasters() {
  for (SpriteTexture& s : sprites_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.tried = false;
    s.pending.reset();  // a raster at the old scale is dropped when its helper is done with it
  }
  for (FontSlot& f : fonts_) {
    if (f.font) TTF_CloseFont(f.font);
    if (f.outlined) TTF_CloseFont(f.outlined);
    f.font = f.outlined = nullptr;
    f.tried = false;
  }
  for (auto& [key, entry] : texts_)
    for (TextLine& l : entry.lines) {
      if (l.texture) SDL_DestroyTexture(l.texture);
      if (l.surface) SDL_FreeSurface(l.surface);
    }
  texts_.clear();
  drawn_.clear();
  shown_.clear();
  canvasStale_ = true;
}

void SdlPlatform::beginFrame() {
  ++frames_;
  updateScale();
  if (rasterScale_ != view_.scale && ++scaleStableFrames_ >= kRasterSettleFrames) {
    flushRasters();
    rasterScale_ = view_.scale;
  }
  drawn_.clear();
}

void SdlPlatform::endFrame() {
  evictTexts();
  evictSprites();
}

// ---- Sprites ------------------------------------------------------------------------------

void SdlPlatform::requestRaster(SpriteId id, Loader::Urgency urgency) {
  SpriteTexture& s = sprites_[static_cast<size_t>(id)];
  s.tried = true;
  const SpriteInfo& info = catalogue_.sprites[static_cast<size_t>(id)];
  const int w = std::max(1, roundi(info.frames * info.width * rasterScale_));
  const int h = std::max(1, roundi(info.height * rasterScale_));
  s.pending = std::make_shared<Raster>(assets_ + "images/" + info.name + ".svg", w, h);
  loader_->submit(s.pending, urgency);
}

void SdlPlatform::upload(SpriteTexture& s) {
  std::shared_ptr<Raster> r = std::move(s.pending);
  loader_->finish(*r);
  if (r->surface) {
    s.texture = SDL_CreateTextureFromSurface(renderer_, r->surface);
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

void SdlPlatform::drawSprite(SpriteId id, int frame, double x, double y) {
  if (id < 0 || static_cast<size_t>(id) >= sprites_.size()) return;
  SpriteTexture& s = sprites_[static_cast<size_t>(id)];
  if (!s.tried) requestRaster(id, Loader::Urgency::Now);
  s.lastDrawn = frames_;
  drawn_.push_back({&s, false, frame, Align::Left, x, y});
}

// Only what the screens of late use keep their textures: a screen's images are rasterised when
// it first draws them (on helper threads, side by side), not all of both themes at start-up.
void SdlPlatform::evictSprites() {
  if (frames_ % 60 != 0) return;
  for (SpriteTexture& s : sprites_) {
    if (!s.tried || s.pending || frames_ - s.lastDrawn < kSpriteIdleFrames) continue;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.tried = false;
    canvasStale_ = true;  // the canvas is never rendered from a texture that is gone
  }
}

// A screen's images are those its own frames draw: the last screen's give their memory back before
// the new screen's are rasterised (the peak is never both screens' at once). An image both draw is
// rasterised again, on the helpers with the rest.
void SdlPlatform::screenEntered() {
  for (SpriteTexture& s : sprites_) {
    if (!s.tried) continue;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.tried = false;
    s.pending.reset();  // a raster under way is dropped when its helper is done with it
  }
  canvasStale_ = true;  // the canvas is never rendered from a texture that is gone
}

void SdlPlatform::renderSprite(const DrawCommand& c) {
  const auto* s = static_cast<const SpriteTexture*>(c.item);
  if (!s->texture) return;
  const SpriteInfo& info = catalogue_.sprites[static_cast<size_t>(s - sprites_.data())];
  const int frames = std::max(1, info.frames);
  int f = c.frame % frames;
  if (f < 0) f += frames;
  const int sx0 = f * s->width / frames, sx1 = (f + 1) * s->width / frames;
  SDL_Rect src{sx0, 0, sx1 - sx0, s->height};
  const double left = c.x - info.originX, top = c.y - info.originY;
  const int dx0 = roundi(left * view_.scale), dy0 = roundi(top * view_.scale);
  const int dx1 = roundi((left + info.width) * view_.scale),
            dy1 = roundi((top + info.height) * view_.scale);
  SDL_Rect dst{dx0, dy0, dx1 - dx0, dy1 - dy0};
  SDL_RenderCopy(renderer_, s->texture, &src, &dst);
}

// ---- Text ---------------------------------------------------------------------------------

SdlPlatform::FontSlot* SdlPlatform::font(int number) {
  if (!ttf_) return nullptr;
  if (number < 0 || static_cast<size_t>(number) >= fonts_.size() ||
      !fonts_[static_cast<size_t>(number)].info) {
    if (warnedFonts_.insert(number).second)
      sdlWarn("font number " + std::to_string(number) +
              " is not in the catalogue; its texts are not drawn");
    return nullptr;
  }
  FontSlot& f = fonts_[static_cast<size_t>(number)];
  if (f.tried) return f.font ? &f : nullptr;
  f.tried = true;
  const std::string path = assets_ + "fonts/" + f.info->face;
  const int size = std::max(1, roundi(f.info->size * rasterScale_));
  f.font = TTF_OpenFont(path.c_str(), size);
  if (f.font && f.info->outline > 0 && (f.outlined = TTF_OpenFont(path.c_str(), size)))
    TTF_SetFontOutline(f.outlined, std::max(1, roundi(f.info->outline * rasterScale_)));
  if (!f.font && !f.warned) {
    f.warned = true;
    sdlWarn("cannot load font " + path + " (" + TTF_GetError() + "); its texts are not drawn");
  }
  return f.font ? &f : nullptr;
}

SdlPlatform::TextEntry* SdlPlatform::text(std::string_view s, int number, Color color) {
  keyBuffer_.clear();
  keyBuffer_.append(reinterpret_cast<const char*>(&number), sizeof number);
  keyBuffer_.push_back(static_cast<char>(color.r));
  keyBuffer_.push_back(static_cast<char>(color.g));
  keyBuffer_.push_back(static_cast<char>(color.b));
  keyBuffer_.push_back(static_cast<char>(color.a));
  keyBuffer_.append(s);
  if (auto it = texts_.find(keyBuffer_); it != texts_.end()) {
    it->second.lastUsed = frames_;
    return &it->second;
  }
  FontSlot* f = font(number);
  if (!f) return nullptr;
  TextEntry entry;
  entry.lastUsed = frames_;
  entry.skip = TTF_FontLineSkip(f->font);
  entry.color = color;
  for (std::string_view line : splitLines(s)) {
    TextLine l;
    if (!line.empty()) {
      std::string z(line);
      // Only the pixels now: the texture is made when the frame is rendered.
      if ((l.surface = renderLine(*f, z.c_str(), color, l.inset))) {
        l.width = l.surface->w;
        l.height = l.surface->h;
      }
    }
    entry.lines.push_back(l);
  }
  return &texts_.emplace(keyBuffer_, std::move(entry)).first->second;
}

// A line of text; a display face gets its outline, and the outline again as a soft drop shadow,
// under the letters. The letters keep their place: the outline grows the line by its width on
// every side, which the drawing takes back off.
SDL_Surface* SdlPlatform::renderLine(FontSlot& f, const char* line, Color color, int& inset) {
  inset = 0;
  const SDL_Color fg{color.r, color.g, color.b, 255};
  SDL_Surface* fill = TTF_RenderUTF8_Blended(f.font, line, fg);
  if (!fill || !f.outlined) return fill;
  const Color oc = f.info->outlineColor;
  SDL_Surface* ring = TTF_RenderUTF8_Blended(f.outlined, line, SDL_Color{oc.r, oc.g, oc.b, 255});
  if (!ring) return fill;
  const int o = TTF_GetFontOutline(f.outlined);
  const int drop = o;  // the shadow falls down and to the right by one more outline width
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ring->w + drop, ring->h + drop, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(ring, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_Rect shadow{drop, drop, ring->w, ring->h};
    SDL_SetSurfaceAlphaMod(ring, 140);
    SDL_BlitSurface(ring, nullptr, out, &shadow);
    SDL_SetSurfaceAlphaMod(ring, 255);
    SDL_Rect edge{0, 0, ring->w, ring->h};
    SDL_BlitSurface(ring, nullptr, out, &edge);
    SDL_Rect letters{o, o, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, out, &letters);
  }
  SDL_FreeSurface(ring);
  if (!out) return fill;
  SDL_FreeSurface(fill);
  inset = o;
  return out;
}

void SdlPlatform::evictTexts() {
  vk::evictTexts(texts_, frames_, [this](TextEntry& e) {
    for (TextLine& l : e.lines) {
      if (l.texture) SDL_DestroyTexture(l.texture);
      if (l.surface) SDL_FreeSurface(l.surface);
    }
    // A new entry may take this one's place in memory, and so pass for it in a recorded frame.
    canvasStale_ = true;
  });
}

void SdlPlatform::drawText(std::string_view s, int number, Color color, Align align, double x,
                           double y) {
  if (TextEntry* entry = text(s, number, color)) drawn_.push_back({entry, true, 0, align, x, y});
}

void SdlPlatform::renderText(const DrawCommand& c) {
  auto* entry = static_cast<TextEntry*>(const_cast<void*>(c.item));
  const double k = view_.scale / rasterScale_;  // 1 unless the window is being resized
  const double skip = entry->skip * k;
  const double anchorX = c.x * view_.scale;
  double top = c.y * view_.scale;
  for (TextLine& l : entry->lines) {
    if (l.surface) {
      l.texture = SDL_CreateTextureFromSurface(renderer_, l.surface);
      SDL_FreeSurface(l.surface);
      l.surface = nullptr;
      if (l.texture) {
        SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(l.texture, entry->color.a);
      }
    }
    if (l.texture) {
      const double w = l.width * k;
      // The letters, not the outline round them, stand on the anchor.
      const double letters = (l.width - 3 * l.inset) * k, inset = l.inset * k;
      double left = anchorX - inset;
      if (c.align == Align::Center) left -= letters / 2;
      if (c.align == Align::Right) left -= letters;
      const int x0 = roundi(left), y0 = roundi(top - inset);
      SDL_Rect dst{x0, y0, roundi(left + w) - x0, roundi(top + l.height * k) - y0};
      SDL_RenderCopy(renderer_, l.texture, nullptr, &dst);
    }
    top += skip;
  }
}

// ---- Rendering and presenting -------------------------------------------------------------

void SdlPlatform::loadPending() {
  auto waiting = [](const DrawCommand& c) {
    return !c.text && static_cast<const SpriteTexture*>(c.item)->pending;
  };
  if (std::none_of(drawn_.begin(), drawn_.end(), waiting)) return;
  loader_->helpNow();  // the frame loop rasterises too, beside the helpers
  for (const DrawCommand& c : drawn_)
    if (waiting(c))
      upload(sprites_[static_cast<size_t>(static_cast<const SpriteTexture*>(c.item) -
                                          sprites_.data())]);
}

void SdlPlatform::renderCanvas() {
  if (canvas_ && !canvasStale_ && drawn_ == shown_) return;  // the canvas holds this frame
  loadPending();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderClear(renderer_);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_Rect view{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetViewport(renderer_, &view);
  }
  for (const DrawCommand& c : drawn_) {
    if (c.text)
      renderText(c);
    else
      renderSprite(c);
  }
  if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
  shown_ = drawn_;
  canvasStale_ = false;
  presentDue_ = true;
}

void SdlPlatform::present() {
  ensureRenderer();
  // Once the first frame is on screen (this is a later one), the music may come: not sooner, so
  // that nothing competes with the first frame, nor keeps a run of one frame from ending.
  if (presented_) {
    openAudio();
    startMusic();
  }
  presented_ = true;
  renderCanvas();
  // The window still shows the canvas as it is: a frame that changed nothing is not shown again
  // (a static screen costs no copying at all). Without a canvas every frame is drawn afresh.
  if (canvas_ && !presentDue_) return;
  presentDue_ = false;
  if (canvas_) {
    SDL_RenderSetViewport(renderer_, nullptr);
    // Bars around the letterboxed canvas; with none, the canvas covers every pixel.
    if (view_.x > 0 || view_.y > 0 || view_.w < view_.outputW || view_.h < view_.outputH) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
  } else if (options_.keepLastFrame) {
    // No render target: copy the frame now, before presenting makes the back buffer undefined.
    if (!lastFrame_ || lastFrame_->w != view_.w || lastFrame_->h != view_.h) {
      if (lastFrame_) SDL_FreeSurface(lastFrame_);
      lastFrame_ =
          SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (lastFrame_)
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame_->pixels,
                           lastFrame_->pitch);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlPlatform::saveScreenshot(const std::string& path, std::string& error) {
  SDL_Surface* shot = nullptr;
  bool owned = false;
  ensureRenderer();
  if (canvas_) {
    renderCanvas();
    shot = SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    owned = true;
    if (shot) {
      SDL_SetRenderTarget(renderer_, canvas_);
      SDL_RenderSetViewport(renderer_, nullptr);
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                               shot->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        SDL_SetRenderTarget(renderer_, nullptr);
        return false;
      }
      SDL_SetRenderTarget(renderer_, nullptr);
    }
  } else {
    shot = lastFrame_;
  }
  if (!shot) {
    error = "no frame to save";
    return false;
  }
  std::string png;
  SDL_RWops* stream = appendingStream(png);
  const bool encoded = stream && IMG_SavePNG_RW(shot, stream, 1) == 0;
  if (!encoded) error = std::string("cannot make the PNG: ") + IMG_GetError();
  if (owned) SDL_FreeSurface(shot);
  if (encoded) error = writeOutputFile(path, png);
  return encoded && error.empty();
}

}  // namespace vk
