// SDL2 backend, the window: the renderer made at the first present, the letterbox inside the
// window's pixels, the canvas that holds the logical screen at that size, showing and saving it.
#pragma once

#include <string>

#include "runtime/sdl/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace vk {

class SdlWindow {
 public:
  // Opens the window; throws SdlError (after SDL_Quit) when there is none.
  SdlWindow(const std::string& title, bool vsync, bool keepLastFrame);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Makes the renderer if there is none yet: true when it is made now. Throws SdlError when
  // there can be none.
  bool ensureRenderer();
  SDL_Renderer* renderer() const { return renderer_; }
  bool hasCanvas() const { return canvas_ != nullptr; }
  const Letterbox& view() const { return view_; }

  // What measuring the output again changed.
  struct Change {
    bool output = false;  // the output's size: the bars are new
    bool scale = false;   // the pixel scale
    bool canvas = false;  // the canvas was made again: its pixels are gone
  };
  // Measures the output (before the renderer, the window's size in pixels stands for it) and
  // makes the canvas again when the viewport's size changed.
  Change measure();
  // The graphics device was reset: the canvas goes with every other texture.
  void dropCanvas();

  // Frames are drawn into the canvas between these (into the window's viewport without one).
  void beginCanvas();
  void endCanvas();
  // Shows the canvas in the window, letterboxed; without a canvas, presents what was drawn.
  void show();
  // Saves the last frame drawn as a PNG at the real pixel size; false with a message.
  bool saveScreenshot(const std::string& path, std::string& error);

  // The window's size in points, for mouse positions.
  void size(int& w, int& h) const;
  void toggleFullscreen();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;     // the logical screen at the real pixel size
  SDL_Surface* lastFrame_ = nullptr;  // a copy of the last frame when there is no canvas
  Letterbox view_;                    // the output, and the letterboxed viewport inside it
  const bool vsync_;
  const bool keepLastFrame_;
};

}  // namespace vk
