// SDL2 backend: window, renderer and letterbox, effects on tracked mixer channels and the music
// streamed, input, pause on background, pacing. Drawing is in sdl_drawing.cpp.
#include "runtime/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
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
#ifdef __GLIBC__
  // Before any thread starts (the graphics driver's, the helpers, the mixer's). glibc would give
  // every thread a heap arena of its own, each keeping the pages a raster freed for the next: two
  // arenas shared by all hold the game's memory to what it uses. And a large block (an image, a
  // raster's buffers) is always a mapping of its own, given back whole when freed, instead of
  // glibc raising that threshold after the first such free and keeping the next ones in the heap.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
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

  // SDL fills in its CPU feature flags and picks its audio converters on first use, without a
  // lock: that first use is here, before any helper rasterises an image or the mixer's thread
  // converts the music.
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
  flushRasters();
  if (lastFrame_) SDL_FreeSurface(lastFrame_);
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  // The window goes first: closing the sound waits two mixer buffers (46 ms) for it to drain.
  SDL_DestroyWindow(window_);
  if (audio_) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (SoundSlot& s : sounds_) {
      if (s.chunk) Mix_FreeChunk(s.chunk);
      if (s.music) Mix_FreeMusic(s.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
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

// The sound device opens once the first frame is on screen: opening it takes longer than
// drawing that frame (a browser makes its audio context), and the first frame plays no sound.
void SdlPlatform::openAudio() {
  if (audioTried_) return;
  audioTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdlWarn(std::string("no sound: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    sdlWarn(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  audio_ = true;
  Mix_AllocateChannels(kMixerChannels);
  // The music streams from Ogg Vorbis: its decoder is ready before the first track starts.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    sdlWarn(std::string("no music: SDL_mixer cannot play Ogg Vorbis: ") + Mix_GetError());
  if (paused()) Mix_Pause(-1);
}

bool SdlPlatform::isMusic(SoundId id) const {
  return id >= 0 && static_cast<size_t>(id) < sounds_.size() &&
         catalogue_.sounds[static_cast<size_t>(id)].looped;
}

// An effect is short: it loads here, as it is first played, and stays.
Mix_Chunk* SdlPlatform::chunk(SoundId id) {
  if (!audio_ || id < 0 || static_cast<size_t>(id) >= sounds_.size() || isMusic(id)) return nullptr;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (!s.tried) {
    s.tried = true;
    const std::string path =
        assets_ + "sounds/" + soundFile(catalogue_.sounds[static_cast<size_t>(id)]);
    s.chunk = Mix_LoadWAV(path.c_str());
    if (!s.chunk)
      sdlWarn("cannot load sound " + path + " (" + Mix_GetError() + "); it plays nothing");
  }
  return s.chunk;
}

// The track asked for plays on the mixer's one music stream, decoded as it plays. Not before the
// first frame is on screen: opening the file and its decoder would only delay that frame.
void SdlPlatform::startMusic() {
  if (!audio_ || !presented_ || musicWanted_ < 0 || musicTrack_ == musicWanted_) return;
  SoundSlot& s = sounds_[static_cast<size_t>(musicWanted_)];
  if (!s.tried) {
    s.tried = true;
    const std::string path =
        assets_ + "sounds/" + soundFile(catalogue_.sounds[static_cast<size_t>(musicWanted_)]);
    s.music = Mix_LoadMUS(path.c_str());
    if (!s.music) sdlWarn("cannot load music " + path + " (" + Mix_GetError() + "); it is silent");
  }
  if (!s.music || Mix_PlayMusic(s.music, -1) != 0) return;
  if (paused()) Mix_PauseMusic();
  if (musicTrack_ >= 0) freeMusic(musicTrack_);
  musicTrack_ = musicWanted_;
}

// Only the playing track keeps its file and decoder open.
void SdlPlatform::freeMusic(SoundId id) {
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (s.music) Mix_FreeMusic(s.music);  // halts it if it is still the one playing
  s.music = nullptr;
  s.tried = false;
}

// A channel now playing this sound, or -1; forgets channels that finished or play another sound.
int SdlPlatform::channelOf(SoundId id) const {
  if (!audio_ || id < 0 || static_cast<size_t>(id) >= sounds_.size()) return -1;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  if (!s.chunk) return -1;
  auto live = [&](int ch) { return ch >= 0 && Mix_GetChunk(ch) == s.chunk && Mix_Playing(ch); };
  std::erase_if(s.channels, [&](int ch) { return !live(ch); });
  return s.channels.empty() ? -1 : s.channels.front();
}

void SdlPlatform::playSound(SoundId id) {
  Mix_Chunk* c = chunk(id);
  if (!c) return;
  const int ch = Mix_PlayChannel(-1, c, 0);
  if (ch < 0) return;  // every channel busy: this one is dropped
  if (paused()) Mix_Pause(ch);
  sounds_[static_cast<size_t>(id)].channels.push_back(ch);
}

// Music is one track at a time: the track asked for last is the one that plays. The mixer loops it
// without end, so a track asked for counts as playing until it is stopped, with or without sound.
void SdlPlatform::loopSound(SoundId id) {
  if (!isMusic(id)) {
    playSound(id);  // only music loops in this game; anything else plays once
    return;
  }
  if (musicWanted_ >= 0) looping_.erase(musicWanted_);
  looping_.insert(id);
  musicWanted_ = id;
  startMusic();
}

void SdlPlatform::stopSound(SoundId id) {
  if (isMusic(id)) {
    looping_.erase(id);
    if (musicWanted_ == id) musicWanted_ = -1;
    if (musicTrack_ == id) {
      freeMusic(id);
      musicTrack_ = -1;
    }
    return;
  }
  if (channelOf(id) < 0) return;
  SoundSlot& s = sounds_[static_cast<size_t>(id)];
  for (int ch : s.channels) Mix_HaltChannel(ch);
  s.channels.clear();
}

bool SdlPlatform::soundPlaying(SoundId id) const {
  if (isMusic(id)) return looping_.count(id) > 0;
  return channelOf(id) >= 0;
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
  pauseSound(was);
}

// Sound follows the pause: every channel and the music hold where they are.
void SdlPlatform::pauseSound(bool wasPaused) {
  if (!audio_ || wasPaused == paused()) return;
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
