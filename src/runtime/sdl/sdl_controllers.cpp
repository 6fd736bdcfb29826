// SDL2 backend, game controllers: hot-plugging, and each button or stick push as one key.
#include "runtime/sdl/sdl_controllers.h"

#include <string>

#include "runtime/keys.h"
#include "runtime/sdl/sdl_platform.h"

namespace vk {
namespace {

// A push of the stick counts past three quarters of its travel and ends under a quarter, so a
// stick resting near the middle or wobbling at the threshold gives no keys.
constexpr int kPushed = 24000, kReleased = 8000;

// The way an axis is pushed now, given the way it was.
int pushed(int was, int value) {
  if (value >= kPushed) return 1;
  if (value <= -kPushed) return -1;
  if (value > -kReleased && value < kReleased) return 0;
  return was;
}

}  // namespace

SdlControllers::SdlControllers() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) sdlWarn(std::string("no game controllers: ") + SDL_GetError());
}

SdlControllers::~SdlControllers() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<Key> SdlControllers::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (pads_.count(id) != 0) {
          SDL_GameControllerClose(c);  // already open: SDL counts the opens
          return std::nullopt;
        }
        pads_[id].controller = c;
        // The press that came with the controller: SDL reads the pad now, so a button it saw
        // go down comes as its own event; one it took as resting is this press.
        SDL_GameControllerUpdate();
        for (const SDL_GameControllerButton b : buttonsHeldAtConnection(c))
          if (!SDL_GameControllerGetButton(c, b)) return press(id, b, e.cdevice.timestamp);
      }
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (held_ && held_->pad == e.cdevice.which) held_.reset();
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
      }
      return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN:
      return press(e.cbutton.which, static_cast<SDL_GameControllerButton>(e.cbutton.button),
                   e.cbutton.timestamp);
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (const std::optional<Key> k = name ? padButtonNamed(name) : std::nullopt)
        letGo(e.cbutton.which, *k);
      return std::nullopt;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return std::nullopt;
      const bool across = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (!across && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
      int& was = across ? it->second.x : it->second.y;
      const int now = pushed(was, e.caxis.value);
      const int before = was;
      was = now;
      if (now == before) return std::nullopt;
      // The stick's y grows downward.
      auto way = [&](int w) {
        return across ? (w < 0 ? Key::Left : Key::Right) : (w < 0 ? Key::Up : Key::Down);
      };
      if (before != 0) letGo(e.caxis.which, way(before));
      if (now == 0) return std::nullopt;
      hold(e.caxis.which, way(now), e.caxis.timestamp);
      return way(now);
    }
    default:
      return std::nullopt;
  }
}

// A button going down: its key, and a d-pad arrow held from `at` on.
std::optional<Key> SdlControllers::press(SDL_JoystickID pad, SDL_GameControllerButton button,
                                         Uint32 at) {
  const char* name = SDL_GameControllerGetStringForButton(button);
  const std::optional<Key> k = name ? padButtonNamed(name) : std::nullopt;
  if (k && (*k == Key::Up || *k == Key::Down || *k == Key::Left || *k == Key::Right))
    hold(pad, *k, at);
  return k;
}

#ifndef __EMSCRIPTEN__
std::vector<SDL_GameControllerButton> buttonsHeldAtConnection(SDL_GameController*) { return {}; }
#endif

std::optional<Key> SdlControllers::repeat(Uint32 now) {
  if (!held_ || !SDL_TICKS_PASSED(now, held_->next)) return std::nullopt;
  held_->next = now + kRepeatEvery;
  return held_->key;
}

}  // namespace vk
