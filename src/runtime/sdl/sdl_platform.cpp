// SDL2 backend: window, renderer and letterbox, sounds on tracked mixer channels with the music
// decoded on a helper, input, pause on background, pacing. Drawing is in sdl_drawing.cpp.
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
#include <ctime>
#include <filesystem>

#include "runtime/utf8_path.h"
#include "runtime/world.h"

namespace vk {
namespace {

constexpr int kMixerChannels = 32;

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

#ifndef VK_INSTALLED_ASSETS
#define VK_INSTALLED_ASSETS "../share/velmora-keno/"
#endif

// The assets beside the executable (a build folder, the Windows folder), or where the install
// put them relative to it (bin/../share/velmora-keno/), so an installed tree can move.
std::string defaultAssets() {
  std::string base = "./";
  if (char* p = SDL_GetBasePath()) {
    base = withSlash(p);
    SDL_free(p);
  }
  for (const char* candidate : {"assets/", VK_INSTALLED_ASSETS}) {
    std::error_code ec;
    if (std::filesystem::is_directory(utf8Path(base + candidate + "images"), ec))
      return base + candidate;
  }
  return base + "assets/";
}

// The title every warning starts with; the platform sets it before anything can warn.
std::string warningTitle = "warning";

}  // namespace

std::string defaultSaveFolder(const SdlOptions& o) {
  if (char* p = SDL_GetPrefPath(o.organisation.c_str(), o.application.c_str())) {
    std::string folder = p;
    SDL_free(p);
    return withSlash(folder);
  }
  sdlWarn(std::string("no save folder from SDL (") + SDL_GetError() +
          "); saving in the current folder");
  return "./";
}

std::string saveFolderOf(const SdlOptions& options) {
  return options.saveFolder.empty() ? defaultSaveFolder(options) : withSlash(options.saveFolder);
}

void sdlWarn(const std::string& what) {
  std::fprintf(stderr, "%s: warning: %s\n", warningTitle.c_str(), what.c_str());
}

// A music track decoded to the mixer's format off the frame loop: some take longer than a frame.
struct SdlPlatform::Decode final : Loader::Job {
  explicit Decode(std::string file) : path(std::move(file)) {}
  ~Decode() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
  void run() override {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) error = rw ? Mix_GetError() : SDL_GetError();
  }
  const std::string path;
  Mix_Chunk* chunk = nullptr;
  std::string error;
};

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
  warningTitle = options_.title;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, options_.vsync ? "1" : "0");

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    throw SdlError(std::string("cannot start SDL video: ") + SDL_GetError());

  assets_ = options_.assetsFolder.empty() ? defaultAssets() : withSlash(options_.assetsFolder);
  saveFolder_ = saveFolderOf(options_);
  os_ = osFromPlatformName(SDL_GetPlatform());

  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth, kScreenHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::string e = SDL_GetError();
    SDL_Quit();
    throw SdlError("cannot open the window: " + e);
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 4, kScreenHeight / 4);

  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() == 0)
    ttf_ = true;
  else
    sdlWarn(std::string("no text: SDL_ttf failed: ") + TTF_GetError());

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdlWarn(std::string("no sound: ") + SDL_GetError());
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    sdlWarn(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    audio_ = true;
    Mix_AllocateChannels(kMixerChannels);
  }

  // SDL fills in its CPU feature flags and picks its audio converters on first use, without a
  // lock: that first use is here, before any helper rasterises an image or decodes a track.
  SDL_HasSSE2();
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 44100);
  loader_ = std::make_unique<Loader>(loaderHelpers());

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
  loader_.reset();  // no helper is at work from here, and what they made is freed with the jobs
  for (SoundSlot& s : sounds_) s.pending.reset();
  flushRasters();
  if (lastFrame_) SDL_FreeSurface(lastFrame_);
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  // The window goes first: closing the sound waits two mixer buffers (46 ms) for it to drain.
  SDL_DestroyWindow(window_);
  if (audio_) {
    Mix_HaltChannel(-1);
    for (SoundSlot& s : sounds_)
      if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (ttf_) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

// ---- Scale, letterbox, canvas -------------------------------------------------------------

void SdlPlatform::ensureRenderer() {
  if (renderer_) return;
  const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync,
                             SDL_RENDERER_ACCELERATED | vsync, vsync, 0};
  for (Uint32 flags : attempts)
    if ((renderer_ = SDL_CreateRenderer(window_, -1, flags))) break;
  if (!renderer_) throw SdlError(std::string("cannot create a renderer: ") + SDL_GetError());
  updateScale();
}

void SdlPlatform::updateScale() {
  // Before the renderer, the window's size in pixels stands for its output (the same on every
  // system SDL draws on); the rasters of the first frame are made at it.
  int w = 0, h = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  const int got = renderer_ ? SDL_GetRendererOutputSize(renderer_, &w, &h)
                            : (SDL_GetWindowSizeInPixels(window_, &w, &h), 0);
#else
  const int got = renderer_ ? SDL_GetRendererOutputSize(renderer_, &w, &h)
                            : (SDL_GL_GetDrawableSize(window_, &w, &h), 0);
#endif
  const Letterbox box = fitLetterbox(got == 0 ? w : 0, got == 0 ? h : 0);
  if (box.outputW != view_.outputW || box.outputH != view_.outputH) presentDue_ = true;  // new bars
  if (box.scale != view_.scale || rasterScale_ == 0) {
    scaleStableFrames_ = 0;
    canvasStale_ = true;
  }
  if (rasterScale_ == 0) rasterScale_ = box.scale;

  if (renderer_ && (!canvas_ || box.w != view_.w || box.h != view_.h)) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvasStale_ = true;
    if (SDL_RenderTargetSupported(renderer_)) {
      canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  box.w, box.h);
      // Every frame covers it with opaque pixels, so it is copied to the window unblended; and
      // pixel for pixel (it is the viewport's size), where filtering only costs time.
      if (canvas_) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
      }
    }
  }
  view_ = box;
}

bool SdlPlatform::toLogical(double pixelX, double pixelY, double& x, double& y) const {
  return vk::toLogical(view_, pixelX, pixelY, x, y);
}

// ---- Sound --------------------------------------------------------------------------------

Mix_Chunk* SdlPlatform::chunk(SoundId id) {
  if (!audio_ || id < 0 || static_cast<size_t>(id) >= sounds_.size()) return nullptr;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  const SoundInfo& info = catalogue_.sounds[static_cast<size_t>(id)];
  // A looped track is a long file to convert: a helper decodes it once the first frame is shown,
  // and it starts when it is ready (soundPlaying counts it as playing meanwhile). An effect is
  // short and loads here, as it is first played.
  const bool music = info.looped && loader_->helpers() > 0;
  if (!s.tried) {
    s.tried = true;
    s.pending = std::make_shared<Decode>(assets_ + "sounds/" + info.name + ".wav");
    loader_->submit(s.pending, music ? Loader::Urgency::Later : Loader::Urgency::Now);
  }
  if (s.pending) {
    if (music && !s.pending->done()) return nullptr;
    loader_->finish(*s.pending);
    std::shared_ptr<Decode> d = std::move(s.pending);
    std::swap(s.chunk, d->chunk);
    if (!s.chunk) sdlWarn("cannot load sound " + d->path + " (" + d->error + "); it plays nothing");
  }
  return s.chunk;
}

void SdlPlatform::startDecodedMusic() {
  for (size_t id = 0; id < sounds_.size(); ++id) {
    const SoundSlot& s = sounds_[id];
    if (!s.pending || !s.pending->done()) continue;
    Mix_Chunk* c = chunk(static_cast<SoundId>(id));
    if (c && looping_.count(static_cast<SoundId>(id)) && s.loopChannel < 0)
      start(static_cast<SoundId>(id), c, true);
  }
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
  if (!c) return;  // silent, or still decoding: startDecodedMusic starts it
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
  if (SDL_OpenURL(u.c_str()) != 0) sdlWarn("cannot open " + u + ": " + SDL_GetError());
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
      case SDL_RENDER_TARGETS_RESET:  // the canvas's pixels are gone
        canvasStale_ = true;
        presentDue_ = true;
        break;
      case SDL_RENDER_DEVICE_RESET:  // every texture is gone: all are made again
        flushRasters();
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        updateScale();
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
            presentDue_ = true;  // the window's pixels may be gone: they are shown again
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
          double px, py;
          mouseToPixel(view_, ww, wh, e.button.x, e.button.y, px, py);
          press(world, px, py);
        }
        break;
      case SDL_FINGERDOWN: {
        double px, py;
        fingerToPixel(view_, e.tfinger.x, e.tfinger.y, px, py);
        press(world, px, py);
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.scancode) {
          case SDL_SCANCODE_BACKSPACE:
          case SDL_SCANCODE_ESCAPE:
          case SDL_SCANCODE_AC_BACK:
            world.back();
            break;
          case SDL_SCANCODE_LEFT:
            world.key(Key::Left);
            break;
          case SDL_SCANCODE_RIGHT:
            world.key(Key::Right);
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

WallTime SdlPlatform::wallClock() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return {};  // the same call, the C runtime's spelling
#else
  if (localtime_r(&now, &local) == nullptr) return {};
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

void SdlPlatform::waitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

// ---- Pacing -------------------------------------------------------------------------------

FramePacer::FramePacer(int hz, int maxCatchUp)
    : clock_(SDL_GetPerformanceFrequency(), hz, maxCatchUp, SDL_GetPerformanceCounter()) {}

int FramePacer::due() { return clock_.due(SDL_GetPerformanceCounter()); }

void FramePacer::sleep() const {
  const std::uint64_t ms = clock_.sleepMs(SDL_GetPerformanceCounter());
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void FramePacer::reset() { clock_.reset(SDL_GetPerformanceCounter()); }

}  // namespace vk
