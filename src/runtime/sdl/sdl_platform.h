// SDL2 backend: the game's Platform over SDL2, a thin front on three services each standing on its
// own: the picture (sdl_video.h: the window, renderer, sprites and texts), the sound
// (sdl_audio.h) and the input shell (sdl_input.h); with pacing (frame_pacer.h) and the browser's
// differences (sdl_browser.cpp). Presenting a frame only shows it: the sound device and the
// controllers open in stepDevices, which the frame loop calls once a frame is on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/assets.h"
#include "runtime/platform.h"
#include "runtime/sdl/frame_pacer.h"

namespace vk {

class World;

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

class SdlVideo;
class SdlAudio;
class SdlInput;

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
  // The devices' step, before each present once the first frame is on screen (never before it:
  // opening them takes longer than drawing that frame): the sound device and the controllers
  // open the first time, the music asked for starts, the next effect is loaded.
  void stepDevices();
  // Shows the last frame drawn in the window, letterboxed. The first call makes the renderer and
  // throws SdlError when there is none. It opens no device and starts no sound.
  void present();
  bool closed() const;
  bool paused() const;
  bool endRequested() const { return endRequested_; }
  // Saves the last frame drawn as a PNG at the real pixel size. False with a message on failure.
  bool saveScreenshot(const std::string& path, std::string& error);

  // How many sprites and texts the last frame drew (the benchmarks' floor draws as many).
  size_t spritesDrawn() const;
  size_t textsDrawn() const;

  // Where a window point lands in logical coordinates; false outside the logical screen.
  bool toLogical(double pixelX, double pixelY, double& x, double& y) const;

#ifdef __EMSCRIPTEN__
  // Mounts the save folder on the browser's IndexedDB and loads it; calls ready(arg) after.
  void loadSaveFolder(void (*ready)(void*), void* arg);
  // Whether a copy of the save folder to IndexedDB is still under way.
  bool saving() const;
  // The page covers the game: paused like a hidden page, until it uncovers it.
  void setPagePaused(bool paused);
  bool pagePaused() const;
  // Makes the renderer now, and the sprite's texture (if any) at the scale frames draw at, ahead
  // of the frame that draws it.
  void prepareAhead(SpriteId id = kNoSprite);
  // The name of the track on the mixer's music stream, or "" (for the page's tests).
  std::string musicOnMixer() const;
#endif

 private:
  const Catalogue catalogue_;
  SdlOptions options_;
  std::string assets_;
  std::string saveFolder_;
  Os os_ = Os::Other;

  // The services, let go in the order the destructor says.
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlInput> input_;

  bool endRequested_ = false;
};

}  // namespace vk
