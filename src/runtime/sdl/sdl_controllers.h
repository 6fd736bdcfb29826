// SDL2 backend, game controllers: opened as they are plugged in, closed as they go, their buttons
// and left stick read as the keys they stand for, a d-pad or stick held one way repeating.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "runtime/platform.h"

namespace vk {

// The buttons the platform shows held on a controller SDL has just opened. A browser shows a
// controller only once a button is pressed, and SDL takes the state it arrives in as its resting
// state, so that first press would never come as an event: the browser's Gamepad API tells it.
// Natively SDL reports a held button itself, and this is empty.
std::vector<SDL_GameControllerButton> buttonsHeldAtConnection(SDL_GameController* c);

class SdlControllers {
 public:
  // Starts SDL's game controllers; without them the game runs on, said once on stderr.
  SdlControllers();
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // The key a controller's event stands for, if any; a controller plugged in is opened and one
  // pulled out is closed. (The controllers present at the start arrive as plugged in.)
  std::optional<Key> handle(const SDL_Event& e);
  // The arrow a d-pad or stick held one way repeats at `now` (SDL's milliseconds), as a held arrow
  // key does: after kRepeatDelay, then every kRepeatEvery; nothing else.
  std::optional<Key> repeat(Uint32 now);
  int open() const { return static_cast<int>(pads_.size()); }

  static constexpr Uint32 kRepeatDelay = 400, kRepeatEvery = 120;

 private:
  // The left stick: the way each axis is pushed (-1, 0, 1), so a push is one key.
  struct Pad {
    SDL_GameController* controller = nullptr;
    int x = 0, y = 0;
  };
  std::map<SDL_JoystickID, Pad> pads_;
  bool started_ = false;
  // The way the focus is held, by which controller, and when it next repeats.
  struct Held {
    SDL_JoystickID pad;
    Key key;
    Uint32 next;
  };
  std::optional<Held> held_;
  void hold(SDL_JoystickID pad, Key key, Uint32 since) {
    held_ = Held{pad, key, since + kRepeatDelay};
  }
  std::optional<Key> press(SDL_JoystickID pad, SDL_GameControllerButton button, Uint32 at);
  void letGo(SDL_JoystickID pad, Key key) {
    if (held_ && held_->pad == pad && held_->key == key) held_.reset();
  }
};

}  // namespace vk
