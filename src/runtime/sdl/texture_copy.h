// One texture copied into the canvas, filtered only when it is scaled.
#pragma once

#include <SDL.h>

namespace vk {

// A copy at the texture's own size takes its pixels as they are (nearest: a software renderer's
// linear filter costs a seventh more and changes nothing there); a scaled one, while the window is
// being resized and the rasters wait for the new scale, is filtered. The mode is set only when it
// changes, since setting it binds the texture.
inline void copyTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                        const SDL_Rect& dst) {
  const SDL_ScaleMode wanted =
      src.w == dst.w && src.h == dst.h ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &now) != 0 || now != wanted)
    SDL_SetTextureScaleMode(texture, wanted);
  SDL_RenderCopy(renderer, texture, &src, &dst);
}

}  // namespace vk
