// SDL2 backend: window and letterbox, crisp SVG sprites and TTF text at the real pixel scale,
// a text texture cache, sounds on tracked mixer channels, input, pause on background, pacing.
#include "runtime/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/shown.h"
#include "runtime/world.h"

namespace vk {
namespace {

constexpr int kMixerChannels = 32;
// Text textures: entries unused this many frames go at the next sweep; the cache never holds
// more than kTextCacheMax entries (the least recently used go first).
constexpr std::uint64_t kTextIdleFrames = 300;
constexpr size_t kTextCacheMax = 1024;
constexpr size_t kTextCacheTrim = 768;
// Frames the pixel scale must hold still (a window being dragged larger) before re-rasterising.
constexpr int kRasterSettleFrames = 10;

void warn(const std::string& what) {
  std::fprintf(stderr, "Velmora Keno: warning: %s\n", what.c_str());
}

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

std::string defaultAssets() {
  std::string base = "./";
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  return withSlash(base) + "assets/";
}

std::string defaultSaveFolder() {
  if (char* p = SDL_GetPrefPath("Velmora", "VelmoraKeno")) {
    std::string folder = p;
    SDL_free(p);
    return withSlash(folder);
  }
  warn(std::string("no save folder from SDL (") + SDL_GetError() +
       "); saving in the current folder");
  return "./";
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

Os osFromPlatformName(std::string_view name) {
  struct Entry {
    const char* name;
    Os os;
  };
  static constexpr Entry kTable[] = {
      {"Android", Os::Android},
      {"iOS", Os::IOS},
      {"Mac OS X", Os::MacOS},
      {"WinRT", Os::Windows8Store},
  };
  for (const Entry& e : kTable)
    if (name == e.name) return e.os;
  return Os::Other;
}

SdlPlatform::SdlPlatform(const Catalogue& catalogue, SdlOptions options)
    : catalogue_(catalogue), options_(std::move(options)) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, options_.vsync ? "1" : "0");

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    throw SdlError(std::string("cannot start SDL video: ") + SDL_GetError());

  assets_ = options_.assetsFolder.empty() ? defaultAssets() : withSlash(options_.assetsFolder);
  saveFolder_ = options_.saveFolder.empty() ? defaultSaveFolder() : withSlash(options_.saveFolder);
  os_ = osFromPlatformName(SDL_GetPlatform());

  window_ = SDL_CreateWindow("Velmora Keno", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kLogicalWidth, kLogicalHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::string e = SDL_GetError();
    SDL_Quit();
    throw SdlError("cannot open the window: " + e);
  }
  SDL_SetWindowMinimumSize(window_, kLogicalWidth / 4, kLogicalHeight / 4);

  const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync,
                             SDL_RENDERER_ACCELERATED | vsync, vsync, 0};
  for (Uint32 flags : attempts)
    if ((renderer_ = SDL_CreateRenderer(window_, -1, flags))) break;
  if (!renderer_) {
    std::string e = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw SdlError("cannot create a renderer: " + e);
  }

  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() == 0)
    ttf_ = true;
  else
    warn(std::string("no text: SDL_ttf failed: ") + TTF_GetError());

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warn(std::string("no sound: ") + SDL_GetError());
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    warn(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    audio_ = true;
    Mix_AllocateChannels(kMixerChannels);
  }

  sprites_.resize(catalogue_.sprites.size());
  sounds_.resize(catalogue_.sounds.size());
  for (const FontInfo& f : catalogue_.fonts) {
    if (f.number < 0) continue;
    if (static_cast<size_t>(f.number) >= fonts_.size())
      fonts_.resize(static_cast<size_t>(f.number) + 1);
    fonts_[static_cast<size_t>(f.number)].info = &f;
  }
  updateScale();
#ifdef __EMSCRIPTEN__
  SDL_AddEventWatch(watchVisibility, this);
#endif
}

SdlPlatform::~SdlPlatform() {
#ifdef __EMSCRIPTEN__
  SDL_DelEventWatch(watchVisibility, this);
#endif
  flushRasters();
  if (audio_) {
    Mix_HaltChannel(-1);
    for (SoundSlot& s : sounds_)
      if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (lastFrame_) SDL_FreeSurface(lastFrame_);
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (ttf_) TTF_Quit();
  IMG_Quit();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

// ---- Scale, letterbox, canvas -------------------------------------------------------------

void SdlPlatform::updateScale() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    w = kLogicalWidth;
    h = kLogicalHeight;
  }
  const double s =
      std::min(static_cast<double>(w) / kLogicalWidth, static_cast<double>(h) / kLogicalHeight);
  const int vw = std::max(1, roundi(kLogicalWidth * s));
  const int vh = std::max(1, roundi(kLogicalHeight * s));
  outputW_ = w;
  outputH_ = h;
  viewX_ = (w - vw) / 2;
  viewY_ = (h - vh) / 2;
  if (s != scale_ || rasterScale_ == 0) scaleStableFrames_ = 0;
  scale_ = s;
  if (rasterScale_ == 0) rasterScale_ = s;

  if (!canvas_ || vw != viewW_ || vh != viewH_) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    if (SDL_RenderTargetSupported(renderer_)) {
      canvas_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, vw, vh);
      if (canvas_) {
        SDL_SetRenderTarget(renderer_, canvas_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderTarget(renderer_, nullptr);
      }
    }
  }
  viewW_ = vw;
  viewH_ = vh;
}

void SdlPlatform::flushRasters() {
  for (SpriteTexture& s : sprites_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.tried = false;
  }
  for (FontSlot& f : fonts_) {
    if (f.font) TTF_CloseFont(f.font);
    f.font = nullptr;
    f.tried = false;
  }
  for (auto& [key, entry] : texts_)
    for (TextLine& l : entry.lines)
      if (l.texture) SDL_DestroyTexture(l.texture);
  texts_.clear();
}

bool SdlPlatform::toLogical(double pixelX, double pixelY, double& x, double& y) const {
  x = (pixelX - viewX_) / scale_;
  y = (pixelY - viewY_) / scale_;
  return x >= 0 && y >= 0 && x < kLogicalWidth && y < kLogicalHeight;
}

// ---- Drawing ------------------------------------------------------------------------------

void SdlPlatform::beginFrame() {
  ++frames_;
  // After a logic step without a present (two steps in one loop turn) the canvas is still the
  // target, and the output size SDL reports would be the canvas's, not the window's.
  SDL_SetRenderTarget(renderer_, nullptr);
  updateScale();
  if (rasterScale_ != scale_ && ++scaleStableFrames_ >= kRasterSettleFrames) {
    flushRasters();
    rasterScale_ = scale_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderClear(renderer_);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_Rect view{viewX_, viewY_, viewW_, viewH_};
    SDL_RenderSetViewport(renderer_, &view);
  }
}

void SdlPlatform::endFrame() {
  evictTexts();
  if (canvas_ || !options_.keepLastFrame) return;
  // No render target: copy the frame now, before presenting makes the back buffer undefined.
  if (!lastFrame_ || lastFrame_->w != viewW_ || lastFrame_->h != viewH_) {
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
    lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, viewW_, viewH_, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  if (lastFrame_)
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame_->pixels,
                         lastFrame_->pitch);
}

SdlPlatform::SpriteTexture* SdlPlatform::sprite(SpriteId id) {
  if (id < 0 || static_cast<size_t>(id) >= sprites_.size()) return nullptr;
  SpriteTexture& s = sprites_[static_cast<size_t>(id)];
  if (s.tried) return s.texture ? &s : nullptr;
  s.tried = true;
  const SpriteInfo& info = catalogue_.sprites[static_cast<size_t>(id)];
  const std::string path = assets_ + "images/" + info.name + ".svg";
  const int w = std::max(1, roundi(info.frames * info.width * rasterScale_));
  const int h = std::max(1, roundi(info.height * rasterScale_));
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
    // Checked first: SDL_image's SVG loader leaks a little on a file that is not SVG at all.
    if (IMG_isSVG(rw))
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
    else
      IMG_SetError("not an SVG file");
    SDL_RWclose(rw);
  }
  if (surface) {
    s.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // A fully opaque image (a background) is copied, not blended: much cheaper on a software
    // renderer.
    if (s.texture && opaque(surface)) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    s.width = surface->w;
    s.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!s.texture && !s.warned) {
    s.warned = true;
    warn("cannot load image " + path + " (" + IMG_GetError() + "); it is not drawn");
  }
  return s.texture ? &s : nullptr;
}

void SdlPlatform::drawSprite(SpriteId id, int frame, double x, double y) {
  SpriteTexture* s = sprite(id);
  if (!s) return;
  const SpriteInfo& info = catalogue_.sprites[static_cast<size_t>(id)];
  const int frames = std::max(1, info.frames);
  int f = frame % frames;
  if (f < 0) f += frames;
  const int sx0 = f * s->width / frames, sx1 = (f + 1) * s->width / frames;
  SDL_Rect src{sx0, 0, sx1 - sx0, s->height};
  const double left = x - info.originX, top = y - info.originY;
  const int dx0 = roundi(left * scale_), dy0 = roundi(top * scale_);
  const int dx1 = roundi((left + info.width) * scale_), dy1 = roundi((top + info.height) * scale_);
  SDL_Rect dst{dx0, dy0, dx1 - dx0, dy1 - dy0};
  SDL_RenderCopy(renderer_, s->texture, &src, &dst);
}

SdlPlatform::FontSlot* SdlPlatform::font(int number) {
  if (!ttf_) return nullptr;
  if (number < 0 || static_cast<size_t>(number) >= fonts_.size() ||
      !fonts_[static_cast<size_t>(number)].info) {
    if (warnedFonts_.insert(number).second)
      warn("font number " + std::to_string(number) +
           " is not in the catalogue; its texts are not drawn");
    return nullptr;
  }
  FontSlot& f = fonts_[static_cast<size_t>(number)];
  if (f.tried) return f.font ? &f : nullptr;
  f.tried = true;
  const std::string path = assets_ + "fonts/" + f.info->face;
  f.font = TTF_OpenFont(path.c_str(), std::max(1, roundi(f.info->size * rasterScale_)));
  if (!f.font && !f.warned) {
    f.warned = true;
    warn("cannot load font " + path + " (" + TTF_GetError() + "); its texts are not drawn");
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
  const SDL_Color fg{color.r, color.g, color.b, 255};
  for (std::string_view line : splitLines(s)) {
    TextLine l;
    if (!line.empty()) {
      std::string z(line);
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f->font, z.c_str(), fg)) {
        l.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        l.width = surface->w;
        l.height = surface->h;
        SDL_FreeSurface(surface);
        if (l.texture) {
          SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(l.texture, color.a);
        }
      }
    }
    entry.lines.push_back(l);
  }
  return &texts_.emplace(keyBuffer_, std::move(entry)).first->second;
}

void SdlPlatform::evictTexts() {
  const bool sweep = frames_ % 60 == 0;
  if (!sweep && texts_.size() <= kTextCacheMax) return;
  auto drop = [](TextEntry& e) {
    for (TextLine& l : e.lines)
      if (l.texture) SDL_DestroyTexture(l.texture);
  };
  if (sweep) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frames_ - it->second.lastUsed >= kTextIdleFrames) {
        drop(it->second);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (texts_.size() > kTextCacheMax) {
    std::vector<std::uint64_t> ages;
    ages.reserve(texts_.size());
    for (auto& [k, e] : texts_) ages.push_back(e.lastUsed);
    const size_t remove = texts_.size() - kTextCacheTrim;
    std::nth_element(ages.begin(), ages.begin() + static_cast<long>(remove - 1), ages.end());
    const std::uint64_t cutoff = ages[remove - 1];
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.lastUsed <= cutoff && it->second.lastUsed != frames_) {
        drop(it->second);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SdlPlatform::drawText(std::string_view s, int number, Color color, Align align, double x,
                           double y) {
  TextEntry* entry = text(s, number, color);
  if (!entry) return;
  FontSlot* f = font(number);
  if (!f) return;
  const double k = scale_ / rasterScale_;  // 1 unless the window is being resized
  const double skip = TTF_FontLineSkip(f->font) * k;
  const double anchorX = x * scale_;
  double top = y * scale_;
  for (const TextLine& l : entry->lines) {
    if (l.texture) {
      const double w = l.width * k;
      double left = anchorX;
      if (align == Align::Center) left -= w / 2;
      if (align == Align::Right) left -= w;
      const int x0 = roundi(left), y0 = roundi(top);
      SDL_Rect dst{x0, y0, roundi(left + w) - x0, roundi(top + l.height * k) - y0};
      SDL_RenderCopy(renderer_, l.texture, nullptr, &dst);
    }
    top += skip;
  }
}

void SdlPlatform::present() {
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{viewX_, viewY_, viewW_, viewH_};
    SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlPlatform::saveScreenshot(const std::string& path, std::string& error) {
  SDL_Surface* shot = nullptr;
  bool owned = false;
  if (canvas_) {
    shot = SDL_CreateRGBSurfaceWithFormat(0, viewW_, viewH_, 32, SDL_PIXELFORMAT_ARGB8888);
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
  const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  if (owned) SDL_FreeSurface(shot);
  return ok;
}

// ---- Sound --------------------------------------------------------------------------------

Mix_Chunk* SdlPlatform::chunk(SoundId id) {
  if (!audio_ || id < 0 || static_cast<size_t>(id) >= sounds_.size()) return nullptr;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (!s.tried) {
    s.tried = true;
    const std::string path =
        assets_ + "sounds/" + catalogue_.sounds[static_cast<size_t>(id)].name + ".wav";
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw) s.chunk = Mix_LoadWAV_RW(rw, 1);
    if (!s.chunk)
      warn("cannot load sound " + path + " (" + (rw ? Mix_GetError() : SDL_GetError()) +
           "); it plays nothing");
  }
  return s.chunk;
}

// A channel now playing this sound, or -1; forgets channels that finished or play another sound.
int SdlPlatform::channelOf(SoundId id) const {
  if (!audio_ || id < 0 || static_cast<size_t>(id) >= sounds_.size()) return -1;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (!s.chunk) return -1;
  auto live = [&](int ch) { return ch >= 0 && Mix_GetChunk(ch) == s.chunk && Mix_Playing(ch); };
  std::erase_if(s.channels, [&](int ch) { return !live(ch); });
  if (!live(s.loopChannel)) s.loopChannel = -1;
  return s.channels.empty() ? -1 : s.channels.front();
}

void SdlPlatform::start(SoundId id, Mix_Chunk* c, bool looped) {
  const int ch = Mix_PlayChannel(-1, c, looped ? -1 : 0);
  if (ch < 0) return;  // every channel busy: this one is dropped
  if (paused()) Mix_Pause(ch);
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  s.channels.push_back(ch);
  if (looped) s.loopChannel = ch;
}

void SdlPlatform::playSound(SoundId id) {
  if (Mix_Chunk* c = chunk(id)) start(id, c, false);
}

void SdlPlatform::loopSound(SoundId id) {
  looping_.insert(id);
  Mix_Chunk* c = chunk(id);
  if (!c) return;
  channelOf(id);
  if (sounds_[static_cast<size_t>(id)].loopChannel >= 0) return;  // already looping: keep it going
  start(id, c, true);
}

void SdlPlatform::stopSound(SoundId id) {
  looping_.erase(id);
  if (channelOf(id) < 0) return;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  for (int ch : s.channels) Mix_HaltChannel(ch);
  s.channels.clear();
  s.loopChannel = -1;
}

bool SdlPlatform::soundPlaying(SoundId id) const {
  if (audio_ && id >= 0 && static_cast<size_t>(id) < sounds_.size() &&
      sounds_[static_cast<size_t>(id)].chunk)
    return channelOf(id) >= 0;
  // Silent (no sound card, or the file is missing): a looped sound asked for counts as playing,
  // so the game behaves as it does with sound.
  return looping_.count(id) > 0;
}

// ---- Links, input, pause ------------------------------------------------------------------

void SdlPlatform::openLink(std::string_view url) {
  const std::string u(url);
#ifdef __EMSCRIPTEN__
  // A new tab, which gets no handle back on the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, u.c_str());
#else
  if (SDL_OpenURL(u.c_str()) != 0) warn("cannot open " + u + ": " + SDL_GetError());
#endif
}

void SdlPlatform::setPaused(bool minimised, bool background) {
  const bool was = paused();
  minimised_ = minimised;
  background_ = background;
  if (!audio_ || was == paused()) return;
  if (paused()) {
    Mix_PauseMusic();
    Mix_Pause(-1);
  } else {
    Mix_ResumeMusic();
    Mix_Resume(-1);
  }
}

void SdlPlatform::press(World& world, double pixelX, double pixelY) {
  double x, y;
  if (toLogical(pixelX, pixelY, x, y)) world.press(x, y);
}

void SdlPlatform::pollEvents(World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        closed_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        setPaused(minimised_, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setPaused(minimised_, false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            setPaused(true, background_);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
            setPaused(false, background_);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            updateScale();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          // Mouse positions are in window points; the drawing is in output pixels (high DPI).
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          const double sx = ww > 0 ? static_cast<double>(outputW_) / ww : 1;
          const double sy = wh > 0 ? static_cast<double>(outputH_) / wh : 1;
          press(world, (e.button.x + 0.5) * sx, (e.button.y + 0.5) * sy);
        }
        break;
      case SDL_FINGERDOWN:
        press(world, e.tfinger.x * outputW_, e.tfinger.y * outputH_);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.scancode) {
          case SDL_SCANCODE_BACKSPACE:
          case SDL_SCANCODE_ESCAPE:
          case SDL_SCANCODE_AC_BACK:
            world.back();
            break;
          case SDL_SCANCODE_F11: {
            const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
          }
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void SdlPlatform::waitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

// ---- Pacing -------------------------------------------------------------------------------

FramePacer::FramePacer(int hz, int maxCatchUp) {
  frequency_ = SDL_GetPerformanceFrequency();
  period_ = std::max<std::uint64_t>(1, frequency_ / static_cast<std::uint64_t>(hz));
  maxBacklog_ = period_ * static_cast<std::uint64_t>(maxCatchUp);
  last_ = SDL_GetPerformanceCounter();
  backlog_ = period_;  // the first step is due at once
}

int FramePacer::due() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  backlog_ += now - last_;
  last_ = now;
  if (backlog_ > maxBacklog_) backlog_ = maxBacklog_;  // after a stall: no long catch-up
  const std::uint64_t steps = backlog_ / period_;
  backlog_ -= steps * period_;
  return static_cast<int>(steps);
}

void FramePacer::sleep() const {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t pending = backlog_ + (now - last_);
  if (pending >= period_) return;
  const std::uint64_t ms = (period_ - pending) * 1000 / frequency_;
  SDL_Delay(static_cast<Uint32>(std::max<std::uint64_t>(1, ms)));
}

void FramePacer::reset() {
  last_ = SDL_GetPerformanceCounter();
  backlog_ = 0;
}

}  // namespace vk
