// SDL2 backend: starting and stopping SDL and the parts, the frame's drawing recorded and rendered
// into the canvas only when it differs from the one it holds, presenting, the wall clock.
#include "runtime/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "runtime/sdl/batch_order.h"
#include "runtime/sdl/raster_cache.h"
#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_controllers.h"
#include "runtime/sdl/sdl_text.h"
#include "runtime/sdl/sdl_window.h"
#include "runtime/sdl/sprite_cache.h"
#include "runtime/utf8_path.h"

namespace vk {
namespace {

// Frames the pixel scale must hold still (a window being dragged larger) before re-rasterising.
constexpr int kRasterSettleFrames = 10;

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

  window_ = std::make_unique<SdlWindow>(options_.title, options_.vsync, options_.keepLastFrame);

  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() == 0)
    ttf_ = true;
  else
    sdlWarn(std::string("no text: SDL_ttf failed: ") + TTF_GetError());

  // SDL fills in its CPU feature flags and picks its audio converters on first use, without a
  // lock: that first use is here, before any helper rasterises an image or the mixer's thread
  // converts a sound (the effects are mono, the device stereo, both at 44.1 kHz).
  SDL_HasSSE2();
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 44100, AUDIO_S16SYS, 2, 44100);
  sprites_ = std::make_unique<SpriteCache>(catalogue_, assets_, rasterCacheFolder());
  texts_ = std::make_unique<TextCache>(catalogue_, assets_, ttf_);
  audio_ = std::make_unique<SdlAudio>(catalogue_, assets_);
  updateScale();
#ifdef __EMSCRIPTEN__
  SDL_AddEventWatch(watchVisibility, this);
#endif
}

SdlPlatform::~SdlPlatform() {
#ifdef __EMSCRIPTEN__
  SDL_DelEventWatch(watchVisibility, this);
#endif
  // The caches go while the renderer their textures belong to is there: the sprites' helpers stop
  // first, and what they made is freed with the jobs.
  sprites_.reset();
  texts_.reset();
  // The window goes before the sound: closing the sound waits two mixer buffers (46 ms) for it
  // to drain.
  window_.reset();
  audio_.reset();
  controllers_.reset();
  if (ttf_) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

// ---- Scale, letterbox, canvas -------------------------------------------------------------

void SdlPlatform::ensureRenderer() {
  if (window_->ensureRenderer()) updateScale();
}

void SdlPlatform::updateScale() {
  const SdlWindow::Change change = window_->measure();
  if (change.output) presentDue_ = true;  // new bars
  if (change.scale || rasterScale_ == 0) {
    scaleStableFrames_ = 0;
    canvasStale_ = true;
  }
  if (rasterScale_ == 0) rasterScale_ = window_->view().scale;
  if (change.canvas) canvasStale_ = true;
}

void SdlPlatform::flushRasters() {
  sprites_->dropAll();  // a raster at the old scale is dropped when its helper is done with it
  texts_->dropAll();
  drawn_.clear();
  shown_.clear();
  canvasStale_ = true;
}

bool SdlPlatform::toLogical(double pixelX, double pixelY, double& x, double& y) const {
  return vk::toLogical(window_->view(), pixelX, pixelY, x, y);
}

// ---- The frame's drawing ------------------------------------------------------------------

void SdlPlatform::beginFrame() {
  ++frames_;
  updateScale();
  if (rasterScale_ != window_->view().scale && ++scaleStableFrames_ >= kRasterSettleFrames) {
    flushRasters();
    rasterScale_ = window_->view().scale;
  }
  drawn_.clear();
}

void SdlPlatform::endFrame() {
  // The canvas is never rendered from a texture that is gone, nor from a text entry whose place
  // in memory a new one took.
  if (texts_->evict(frames_)) canvasStale_ = true;
  if (sprites_->evict(frames_)) canvasStale_ = true;
}

void SdlPlatform::drawSprite(SpriteId id, int frame, double x, double y) {
  if (const void* slot = sprites_->use(id, rasterScale_, frames_))
    drawn_.push_back({slot, false, frame, Align::Left, x, y});
}

void SdlPlatform::drawSpriteTurned(SpriteId id, int frame, double x, double y, double degrees,
                                   double scale) {
  if (const void* slot = sprites_->use(id, rasterScale_, frames_))
    drawn_.push_back({slot, false, frame, Align::Left, x, y, degrees, scale});
}

void SdlPlatform::drawText(std::string_view s, int number, Color color, Align align, double x,
                           double y) {
  if (const void* entry = texts_->use(s, number, color, rasterScale_, frames_))
    drawn_.push_back({entry, true, 0, align, x, y});
}

// A screen's images are those its own frames draw: the last screen's give their memory back before
// the new screen's are rasterised (the peak is never both screens' at once). An image both draw is
// rasterised again, on the helpers with the rest.
void SdlPlatform::screenEntered() {
  sprites_->dropAll();
  canvasStale_ = true;  // the canvas is never rendered from a texture that is gone
}

// ---- Rendering and presenting -------------------------------------------------------------

void SdlPlatform::loadPending() {
  auto waiting = [this](const DrawCommand& c) { return !c.text && sprites_->pending(c.item); };
  if (std::none_of(drawn_.begin(), drawn_.end(), waiting)) return;
  sprites_->helpNow();  // the frame loop rasterises too, beside the helpers
  for (const DrawCommand& c : drawn_)
    if (waiting(c)) sprites_->upload(c.item, window_->renderer());
}

// The frame's commands in an order that draws the same picture with copies of one image next
// to each other: a renderer switches textures between copies, and on a software one the switch
// costs more than a small copy. A text is a texture of its own and stays where it is; the game
// screen's cells, each followed by its number, become all the cells, then all the numbers.
const std::vector<size_t>& SdlPlatform::batched(double scale) {
  copies_.clear();
  for (const DrawCommand& c : drawn_) {
    const SDL_Rect r = c.text ? texts_->place(c.item, c.align, c.x, c.y, scale, rasterScale_)
                              : sprites_->place(c.item, c.x, c.y, scale, c.degrees, c.zoom);
    copies_.push_back({c.text ? nullptr : c.item, r.x, r.y, r.w, r.h});
  }
  batchOrder(copies_, placed_, order_);
  return order_;
}

void SdlPlatform::renderCanvas() {
  if (window_->hasCanvas() && !canvasStale_ && drawn_ == shown_) return;  // it holds this frame
  loadPending();
  window_->beginCanvas();
  const double scale = window_->view().scale;
  for (size_t i : batched(scale)) {
    const DrawCommand& c = drawn_[i];
    if (c.text)
      texts_->render(window_->renderer(), c.item, c.align, c.x, c.y, scale, rasterScale_);
    else
      sprites_->render(window_->renderer(), c.item, c.frame, c.x, c.y, scale, c.degrees, c.zoom);
  }
  window_->endCanvas();
  shown_ = drawn_;
  canvasStale_ = false;
  presentDue_ = true;
}

size_t SdlPlatform::spritesDrawn() const {
  return static_cast<size_t>(
      std::count_if(drawn_.begin(), drawn_.end(), [](const DrawCommand& c) { return !c.text; }));
}

void SdlPlatform::present() {
  ensureRenderer();
  // Once the first frame is on screen (this is a later one), the sound may come: not sooner, so
  // that nothing competes with the first frame, nor keeps a run of one frame from ending.
  if (presented_) {
    audio_->open();
    audio_->startMusic();
    audio_->preloadEffect();
    // Opening the controllers scans the machine's input devices: like the sound, not before the
    // first frame. Those already plugged in arrive as added devices at once.
    if (!controllers_) controllers_ = std::make_unique<SdlControllers>();
  }
  presented_ = true;
  renderCanvas();
  sprites_->stopCaching();  // the first frame's rasters are asked for by now
  // The window still shows the canvas as it is: a frame that changed nothing is not shown again
  // (a static screen costs no copying at all). Without a canvas every frame is drawn afresh.
  if (window_->hasCanvas() && !presentDue_) return;
  presentDue_ = false;
  window_->show();
}

bool SdlPlatform::saveScreenshot(const std::string& path, std::string& error) {
  ensureRenderer();
  if (window_->hasCanvas()) renderCanvas();
  return window_->saveScreenshot(path, error);
}

// ---- Sound, links, the clock --------------------------------------------------------------

void SdlPlatform::playSound(SoundId id) { audio_->play(id); }
void SdlPlatform::loopSound(SoundId id) { audio_->loop(id); }
void SdlPlatform::stopSound(SoundId id) { audio_->stop(id); }
bool SdlPlatform::soundPlaying(SoundId id) const { return audio_->playing(id); }

void SdlPlatform::setPaused(bool minimised, bool background) {
  minimised_ = minimised;
  background_ = background;
  audio_->setPaused(paused());
}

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
