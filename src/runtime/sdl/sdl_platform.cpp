// SDL2 backend: starting and stopping SDL and its services (the picture, the sound, the input),
// the Platform's calls passed to each, the devices opened after the first frame, the wall clock.
#include "runtime/sdl/sdl_platform.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_input.h"
#include "runtime/sdl/sdl_video.h"
#include "runtime/utf8_path.h"

namespace vk {
namespace {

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

// The title every warning starts with, once the platform has set it; before, "warning:" alone.
std::string warningTitle;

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
  if (warningTitle.empty())
    std::fprintf(stderr, "warning: %s\n", what.c_str());
  else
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
  // arenas shared by all hold the game's memory to what it uses. The mapping threshold stays
  // glibc's own: held at 64 KiB, every large block the software renderer takes and frees in a
  // frame became a mapping of its own, and its page faults cost a quarter of a ball's frame.
  mallopt(M_ARENA_MAX, 2);
#endif
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, options_.vsync ? "1" : "0");

  // Without its pictures the game would open an all-black window: the program copied out of its
  // folder says so instead.
  assets_ = options_.assetsFolder.empty() ? defaultAssets() : withSlash(options_.assetsFolder);
  std::error_code missing;
  if (!std::filesystem::is_directory(utf8Path(assets_ + "images"), missing)) {
    const std::string beside = "assets/";
    const bool own = assets_.size() > beside.size() &&
                     assets_.compare(assets_.size() - beside.size(), beside.size(), beside) == 0;
    throw SdlError(own ? "cannot find the game's pictures and sounds: no assets folder beside the "
                         "program in " +
                             assets_.substr(0, assets_.size() - beside.size()) +
                             " (keep the program in the folder it came in)"
                       : "cannot find the game's pictures and sounds in " + assets_);
  }

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    throw SdlError(std::string("cannot start SDL video: ") + SDL_GetError());

  saveFolder_ = saveFolderOf(options_);
  os_ = osFromPlatformName(SDL_GetPlatform());

  // SDL fills in its CPU feature flags and picks its audio converters on first use, without a
  // lock: that first use is here, before any helper rasterises an image or the mixer's thread
  // converts a sound (the effects are mono, the device stereo, both at 44.1 kHz).
  SDL_HasSSE2();
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 44100, AUDIO_S16SYS, 2, 44100);
  video_ = std::make_unique<SdlVideo>(catalogue_, assets_, options_.title, options_.vsync,
                                      options_.keepLastFrame);
  audio_ = std::make_unique<SdlAudio>(catalogue_, assets_);
  input_ = std::make_unique<SdlInput>(*video_, *audio_);
}

SdlPlatform::~SdlPlatform() {
  // The input goes first: in the browser it watches SDL's events, which closing the window sends.
  input_.reset();
  // The picture goes before the sound: closing the sound waits two mixer buffers (46 ms) for it
  // to drain.
  video_.reset();
  audio_.reset();
  SDL_Quit();
}

// ---- The services, each on its own -----------------------------------------------------------

void SdlPlatform::beginFrame() { video_->beginFrame(); }
void SdlPlatform::drawSprite(SpriteId id, int frame, double x, double y) {
  video_->drawSprite(id, frame, x, y);
}
void SdlPlatform::drawSpriteTurned(SpriteId id, int frame, double x, double y, double degrees,
                                   double scale) {
  video_->drawSpriteTurned(id, frame, x, y, degrees, scale);
}
void SdlPlatform::drawText(std::string_view s, int font, Color color, Align align, double x,
                           double y) {
  video_->drawText(s, font, color, align, x, y);
}
void SdlPlatform::endFrame() { video_->endFrame(); }
void SdlPlatform::screenEntered() { video_->screenEntered(); }
void SdlPlatform::present() { video_->present(); }
bool SdlPlatform::saveScreenshot(const std::string& path, std::string& error) {
  return video_->saveScreenshot(path, error);
}
size_t SdlPlatform::spritesDrawn() const { return video_->spritesDrawn(); }
size_t SdlPlatform::textsDrawn() const { return video_->textsDrawn(); }
bool SdlPlatform::toLogical(double pixelX, double pixelY, double& x, double& y) const {
  return video_->toLogical(pixelX, pixelY, x, y);
}

void SdlPlatform::pollEvents(World& world) { input_->pollEvents(world); }
void SdlPlatform::waitForEvent(int timeoutMs) { input_->waitForEvent(timeoutMs); }
bool SdlPlatform::closed() const { return input_->closed(); }
bool SdlPlatform::paused() const { return input_->paused(); }

// Not before the first frame is on screen, so that nothing competes with it, nor keeps a run of
// one frame from ending: the frame loop calls this before each later present.
void SdlPlatform::stepDevices() {
  audio_->open();
  audio_->startMusic();
  audio_->preloadEffect();
  input_->openControllers();
}

// ---- Sound, links, the clock --------------------------------------------------------------

void SdlPlatform::playSound(SoundId id) { audio_->play(id); }
void SdlPlatform::loopSound(SoundId id) { audio_->loop(id); }
void SdlPlatform::stopSound(SoundId id) { audio_->stop(id); }
bool SdlPlatform::soundPlaying(SoundId id) const { return audio_->playing(id); }

#ifndef __EMSCRIPTEN__
void SdlPlatform::openLink(std::string_view url) {
  const std::string u(url);
  if (SDL_OpenURL(u.c_str()) != 0) sdlWarn("cannot open " + u + ": " + SDL_GetError());
}
#endif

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

}  // namespace vk
