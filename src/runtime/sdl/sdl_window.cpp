// SDL2 backend, the window: renderer, letterbox and canvas, and showing the canvas in the window.
#include "runtime/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/platform.h"
#include "runtime/sdl/sdl_platform.h"

namespace vk {

namespace {

// How much larger than the logical screen the window opens. Windows sizes windows in the
// display's pixels and leaves the scale a player chose (125 %, 150 %) to each program, which
// declares itself aware of it: the game opens at that scale, as large as other programs look,
// within the part of the display that holds windows. Elsewhere the system scales windows itself.
double openingScale() {
#ifdef _WIN32
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) return 1;
  double scale = dpi / 96.0;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const double titleBar = 40 * scale;  // about what the window's frame takes above it
    scale = std::min(
        {scale, usable.w / double(kScreenWidth), (usable.h - titleBar) / double(kScreenHeight)});
  }
  return std::max(scale, 0.5);
#else
  return 1;
#endif
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, bool vsync, bool keepLastFrame)
    : vsync_(vsync), keepLastFrame_(keepLastFrame) {
  const double scale = openingScale();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(kScreenWidth * scale + 0.5),
                             static_cast<int>(kScreenHeight * scale + 0.5),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::string e = SDL_GetError();
    SDL_Quit();
    throw SdlError("cannot open the window: " + e);
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 4, kScreenHeight / 4);
}

SdlWindow::~SdlWindow() {
  if (lastFrame_) SDL_FreeSurface(lastFrame_);
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

bool SdlWindow::ensureRenderer() {
  if (renderer_) return false;
  const Uint32 vsync = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync,
                             SDL_RENDERER_ACCELERATED | vsync, vsync, 0};
  for (Uint32 flags : attempts)
    if ((renderer_ = SDL_CreateRenderer(window_, -1, flags))) break;
  if (!renderer_) throw SdlError(std::string("cannot create a renderer: ") + SDL_GetError());
  return true;
}

SdlWindow::Change SdlWindow::measure() {
  // Before the renderer, the window's size in pixels stands for its output (the same on every
  // system SDL draws on); the rasters of the first frame are made at it.
  int w = 0, h = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  const int got = renderer_ ? SDL_GetRendererOutputSize(renderer_, &w, &h)
                            : (SDL_GetWindowSizeInPixels(window_, &w, &h), 0);
#else
  const int got = renderer_ ? SDL_GetRendererOutputSize(renderer_, &w, &h)
                            : (SDL_GL_GetDrawableSize(window_, &w, &h), 0);
#endif
  const Letterbox box = fitLetterbox(got == 0 ? w : 0, got == 0 ? h : 0);
  Change change;
  change.output = box.outputW != view_.outputW || box.outputH != view_.outputH;
  change.scale = box.scale != view_.scale;
  if (renderer_ && (!canvas_ || box.w != view_.w || box.h != view_.h)) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    change.canvas = true;
    if (SDL_RenderTargetSupported(renderer_)) {
      canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  box.w, box.h);
      // Every frame covers it with opaque pixels, so it is copied to the window unblended; and
      // pixel for pixel (it is the viewport's size), where filtering only costs time.
      if (canvas_) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
      }
    }
  }
  view_ = box;
  return change;
}

void SdlWindow::dropCanvas() {
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
}

void SdlWindow::beginCanvas() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderClear(renderer_);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_Rect view{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetViewport(renderer_, &view);
  }
}

void SdlWindow::endCanvas() {
  if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlWindow::show() {
  if (canvas_) {
    SDL_RenderSetViewport(renderer_, nullptr);
    // Bars around the letterboxed canvas; with none, the canvas covers every pixel.
    if (view_.x > 0 || view_.y > 0 || view_.w < view_.outputW || view_.h < view_.outputH) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
  } else if (keepLastFrame_) {
    // No render target: copy the frame now, before presenting makes the back buffer undefined.
    if (!lastFrame_ || lastFrame_->w != view_.w || lastFrame_->h != view_.h) {
      if (lastFrame_) SDL_FreeSurface(lastFrame_);
      lastFrame_ =
          SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (lastFrame_)
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame_->pixels,
                           lastFrame_->pitch);
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void SdlWindow::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace vk
