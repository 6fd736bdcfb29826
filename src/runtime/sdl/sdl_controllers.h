// SDL2 backend, game controllers: opened as they are plugged in, closed as they go, their buttons
// and left stick read as the keys they stand for.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "runtime/platform.h"

namespace vk {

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
  int open() const { return static_cast<int>(pads_.size()); }

 private:
  // The left stick: the way each axis is pushed (-1, 0, 1), so a push is one key.
  struct Pad {
    SDL_GameController* controller = nullptr;
    int x = 0, y = 0;
  };
  std::map<SDL_JoystickID, Pad> pads_;
  bool started_ = false;
};

}  // namespace vk
