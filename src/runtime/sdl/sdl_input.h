// SDL2 backend, the input shell: SDL's events to the world (presses, keys by their names, the game
// controllers' buttons), F11, and the pauses and resets the window and the system announce.
#pragma once

#include <memory>
#include <optional>

#include "runtime/keys.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace vk {

class World;
class SdlVideo;
class SdlAudio;
class SdlControllers;

class SdlInput {
 public:
  // The events reach the picture (resets, F11, where a press lands) and the sound (the pauses).
  SdlInput(SdlVideo& video, SdlAudio& audio);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Handles every queued event: presses and Back go to the world, F11, pause and resume.
  void pollEvents(World& world);
  // Waits (without spinning) for an event or the timeout; used while paused.
  void waitForEvent(int timeoutMs);
  // Opens the controllers, once: it scans the machine's input devices, so it waits until the
  // first frame is on screen. Those already plugged in arrive as added devices at once.
  void openControllers();

  bool closed() const { return closed_; }
  bool paused() const { return minimised_ || background_ || pagePaused_; }
#ifdef __EMSCRIPTEN__
  // The page covers the game: paused like a hidden page, until it uncovers it.
  void setPagePaused(bool paused);
  bool pagePaused() const { return pagePaused_; }
#endif

 private:
  void setPaused(bool minimised, bool background);
  void press(World& world, double pixelX, double pixelY);
  std::optional<Key> keyOf(const SDL_KeyboardEvent& e);
#ifdef __EMSCRIPTEN__
  // A hidden page gets no animation frames, so pollEvents would not see it go: sound stops here,
  // as the event arrives.
  static int watchVisibility(void* self, SDL_Event* event);
#endif

  SdlVideo& video_;
  SdlAudio& audio_;
  std::unique_ptr<SdlControllers> controllers_;
  bool closed_ = false;
  bool minimised_ = false;
  bool background_ = false;
  bool pagePaused_ = false;
};

}  // namespace vk
