// SDL2 backend, input: SDL's events to the world (presses, keys by their names, the game
// controllers' buttons), F11, and the pauses and resets the window and the system announce.
#include "runtime/sdl/sdl_input.h"

#include <SDL.h>

#include "runtime/keys.h"
#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_controllers.h"
#include "runtime/sdl/sdl_video.h"
#include "runtime/sdl/sdl_window.h"
#include "runtime/world.h"

namespace vk {

SdlInput::SdlInput(SdlVideo& video, SdlAudio& audio) : video_(video), audio_(audio) {
#ifdef __EMSCRIPTEN__
  SDL_AddEventWatch(watchVisibility, this);
#endif
}

SdlInput::~SdlInput() {
#ifdef __EMSCRIPTEN__
  SDL_DelEventWatch(watchVisibility, this);
#endif
}

void SdlInput::openControllers() {
  if (!controllers_) controllers_ = std::make_unique<SdlControllers>();
}

void SdlInput::setPaused(bool minimised, bool background) {
  minimised_ = minimised;
  background_ = background;
  audio_.setPaused(paused());
}

// The key a keyboard event gives the world, by the key's SDL name; F11 is the window's. A key held
// down repeats only as an arrow (the focus runs on); with Ctrl, Alt or the system key it is a
// shortcut of something else and presses nothing.
std::optional<Key> SdlInput::keyOf(const SDL_KeyboardEvent& e) {
  if (e.keysym.scancode == SDL_SCANCODE_F11) {
    if (e.repeat == 0) video_.window().toggleFullscreen();
    return std::nullopt;
  }
  std::optional<Key> k = keyNamed(SDL_GetKeyName(e.keysym.sym));
  if (!k) return Key::Other;
  if ((e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return Key::Other;
  const bool arrow = *k == Key::Up || *k == Key::Down || *k == Key::Left || *k == Key::Right;
  if (e.repeat != 0 && !arrow) return std::nullopt;
  return k;
}

void SdlInput::press(World& world, double pixelX, double pixelY) {
  double x, y;
  if (video_.toLogical(pixelX, pixelY, x, y)) world.press(x, y);
}

void SdlInput::pollEvents(World& world) {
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
        video_.targetsReset();
        break;
      case SDL_RENDER_DEVICE_RESET:  // every texture is gone: all are made again
        video_.deviceReset();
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
            video_.exposed();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            video_.resized();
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
          video_.window().size(ww, wh);
          double px, py;
          mouseToPixel(video_.window().view(), ww, wh, e.button.x, e.button.y, px, py);
          press(world, px, py);
        }
        break;
      case SDL_FINGERDOWN: {
        double px, py;
        fingerToPixel(video_.window().view(), e.tfinger.x, e.tfinger.y, px, py);
        press(world, px, py);
        break;
      }
      case SDL_KEYDOWN:
        if (std::optional<Key> k = keyOf(e.key)) world.key(*k);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        if (controllers_)
          if (std::optional<Key> k = controllers_->handle(e)) world.key(*k);
        break;
      default:
        break;
    }
  }
  if (controllers_)
    if (std::optional<Key> k = controllers_->repeat(SDL_GetTicks())) world.key(*k);
}

void SdlInput::waitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

}  // namespace vk
