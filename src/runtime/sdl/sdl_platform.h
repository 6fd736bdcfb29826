// SDL2 backend: the game's Platform over SDL2, made of its parts: the window (sdl_window.h), the
// sprite and text caches (sprite_cache.h, sdl_text.h), sound (sdl_audio.h), input
// (sdl_input.cpp), pacing (frame_pacer.h) and the browser's differences (sdl_browser.cpp).
//
// A frame's drawing is recorded and rendered when it is presented: a frame that draws what the
// canvas already holds costs nothing more (the window still shows it), and the sprites a frame
// needs are rasterised side by side on helper threads. The renderer itself is made at the first
// present, so the first frame's rasters run while the graphics driver starts up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets.h"
#include "runtime/platform.h"
#include "runtime/sdl/batch_order.h"
#include "runtime/sdl/frame_pacer.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace vk {

class World;
class SdlWindow;
class SpriteCache;
class TextCache;
class SdlAudio;
class SdlControllers;

struct SdlOptions {
  // Who the program is: the window's title (also the prefix of every warning), and the
  // organisation and application names that choose the save folder.
  std::string title;
  std::string organisation;
  std::string application;
  std::string assetsFolder;    // with a trailing separator; empty: <executable's folder>/assets/
  std::string saveFolder;      // with a trailing separator; empty: SDL's pref path
  bool vsync = true;           // false for --unpaced
  bool keepLastFrame = false;  // --screenshot: keep the last frame readable after presenting
};

// Thrown by the constructor when there is no window, and by the first present when there is no
// renderer to draw with.
struct SdlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// SDL's folder for the program's files (named by the options' organisation and application), with
// a trailing separator; the current folder when SDL has none.
std::string defaultSaveFolder(const SdlOptions& options);

// Prints one of the backend's warnings on stderr, after the program's title.
void sdlWarn(const std::string& what);

// The folder the backend keeps the save file in with these options, with a trailing separator;
// known before the backend starts, so the folder can be locked before a window opens.
std::string saveFolderOf(const SdlOptions& options);

// Maps SDL_GetPlatform() names to the game's operating systems.
Os osFromPlatformName(std::string_view name);

class SdlPlatform final : public Platform {
 public:
  SdlPlatform(const Catalogue& catalogue, SdlOptions options);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Platform.
  void beginFrame() override;
  void drawSprite(SpriteId sprite, int frame, double x, double y) override;
  void drawSpriteTurned(SpriteId sprite, int frame, double x, double y, double degrees,
                        double scale) override;
  void drawText(std::string_view text, int font, Color color, Align align, double x,
                double y) override;
  void endFrame() override;
  void screenEntered() override;
  void playSound(SoundId sound) override;
  void loopSound(SoundId sound) override;
  void stopSound(SoundId sound) override;
  bool soundPlaying(SoundId sound) const override;
  std::string saveFolder() const override { return saveFolder_; }
#ifdef __EMSCRIPTEN__
  // The browser keeps the save folder in IndexedDB: each write point copies it there.
  void saveWritten() override;
  // The page's live region says it (Module.onAnnounce).
  void announce(std::string_view text) override;
#endif
  void openLink(std::string_view url) override;
  Os os() const override { return os_; }
  WallTime wallClock() const override;
  void endApp() override { endRequested_ = true; }

  // The frame loop's side.
  // Handles every queued event: presses and Back go to the world, F11, pause and resume.
  void pollEvents(World& world);
  // Waits (without spinning) for an event or the timeout; used while paused.
  void waitForEvent(int timeoutMs);
  // Shows the last frame drawn in the window, letterboxed. The first call makes the renderer and
  // throws SdlError when there is none.
  void present();
  bool closed() const { return closed_; }
  bool paused() const { return minimised_ || background_ || pagePaused_; }
  bool endRequested() const { return endRequested_; }
  // Saves the last frame drawn as a PNG at the real pixel size. False with a message on failure.
  bool saveScreenshot(const std::string& path, std::string& error);

  // How many sprites and texts the last frame drew (the benchmarks' floor draws as many).
  size_t spritesDrawn() const;
  size_t textsDrawn() const { return drawn_.size() - spritesDrawn(); }

  // Where a window point lands in logical coordinates; false outside the logical screen.
  bool toLogical(double pixelX, double pixelY, double& x, double& y) const;

#ifdef __EMSCRIPTEN__
  // Mounts the save folder on the browser's IndexedDB and loads it; calls ready(arg) after.
  void loadSaveFolder(void (*ready)(void*), void* arg);
  // Whether a copy of the save folder to IndexedDB is still under way.
  bool saving() const;
  // The page covers the game: paused like a hidden page, until it uncovers it.
  void setPagePaused(bool paused);
  bool pagePaused() const { return pagePaused_; }
  // Makes the renderer now, and the sprite's texture (if any) at the scale frames draw at, ahead
  // of the frame that draws it.
  void prepareAhead(SpriteId id = kNoSprite);
  // The name of the track on the mixer's music stream, or "" (for the page's tests).
  std::string musicOnMixer() const;
#endif

 private:
  // One drawing call of a frame; its sprite slot or text entry stands for what it shows.
  struct DrawCommand {
    const void* item;  // a sprite cache's slot, or a text cache's entry
    bool text;
    int frame;  // a sprite's image frame
    Align align;
    double x, y;
    double degrees = 0, zoom = 1;  // a sprite's turn and scale about its origin point
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
  };

  const std::vector<size_t>& batched(double scale);
  void ensureRenderer();
  void updateScale();
  void flushRasters();
  void loadPending();
  void renderCanvas();
  void setPaused(bool minimised, bool background);
  void press(World& world, double pixelX, double pixelY);
  std::optional<Key> keyOf(const SDL_KeyboardEvent& e);
#ifdef __EMSCRIPTEN__
  // A hidden page gets no animation frames, so pollEvents would not see it go: sound stops here,
  // as the event arrives.
  static int watchVisibility(void* self, SDL_Event* event);
#endif

  const Catalogue catalogue_;
  SdlOptions options_;
  std::string assets_;
  std::string saveFolder_;
  Os os_ = Os::Other;
  bool ttf_ = false;

  // The parts, let go in the order the destructor says.
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlControllers> controllers_;

  double rasterScale_ = 0;  // the scale textures and fonts were made at
  int scaleStableFrames_ = 0;
  std::vector<DrawCommand> drawn_;     // the last frame drawn
  std::vector<DrawCommand> shown_;     // what the canvas holds
  std::vector<Copy> copies_, placed_;  // batched's, kept to reuse their memory
  std::vector<size_t> order_;          // the drawing order of drawn_ that batched gives
  bool canvasStale_ = true;            // the canvas must be rendered again whatever the frame
  bool presentDue_ = true;             // the window must be shown the canvas again
  bool presented_ = false;
  std::uint64_t frames_ = 0;

  bool closed_ = false;
  bool minimised_ = false;
  bool background_ = false;
  bool pagePaused_ = false;
  bool endRequested_ = false;
};

}  // namespace vk
