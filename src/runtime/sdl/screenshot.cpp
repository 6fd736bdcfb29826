// SDL2 backend, the screenshot: the last frame drawn, read back and written as one PNG file.
#include <SDL.h>
#include <SDL_image.h>

#include "runtime/output_file.h"
#include "runtime/sdl/sdl_window.h"

namespace vk {
namespace {

// A write-only SDL stream that appends to a string: the PNG is made in memory, so that writing it
// to disk is one checked write.
SDL_RWops* appendingStream(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) {
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
    if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("cannot seek");
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(c->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* c) {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

}  // namespace

bool SdlWindow::saveScreenshot(const std::string& path, std::string& error) {
  SDL_Surface* shot = nullptr;
  bool owned = false;
  if (canvas_) {
    shot = SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_ARGB8888);
    owned = true;
    if (shot) {
      SDL_SetRenderTarget(renderer_, canvas_);
      SDL_RenderSetViewport(renderer_, nullptr);
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                               shot->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        SDL_SetRenderTarget(renderer_, nullptr);
        return false;
      }
      SDL_SetRenderTarget(renderer_, nullptr);
    }
  } else {
    shot = lastFrame_;
  }
  if (!shot) {
    error = "no frame to save";
    return false;
  }
  std::string png;
  SDL_RWops* stream = appendingStream(png);
  const bool encoded = stream && IMG_SavePNG_RW(shot, stream, 1) == 0;
  if (!encoded) error = std::string("cannot make the PNG: ") + IMG_GetError();
  if (owned) SDL_FreeSurface(shot);
  if (encoded) error = writeOutputFile(path, png);
  return encoded && error.empty();
}

}  // namespace vk
