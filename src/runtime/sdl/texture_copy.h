// One texture copied into the canvas, filtered only when it is scaled.
#pragma once

#include <SDL.h>

namespace vk {

// A copy at the texture's own size takes its pixels as they are (nearest: a software renderer's
// linear filter costs a seventh more and changes nothing there); a scaled one, while the window is
// being resized and the rasters wait for the new scale, is filtered. The mode is set only when it
// changes, since setting it binds the texture.
inline void filterTexture(SDL_Texture* texture, SDL_ScaleMode wanted) {
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &now) != 0 || now != wanted)
    SDL_SetTextureScaleMode(texture, wanted);
}

inline void copyTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                        const SDL_Rect& dst) {
  filterTexture(texture,
                src.w == dst.w && src.h == dst.h ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(renderer, texture, &src, &dst);
}

// A turned or scaled copy (the jackpot's rays and word) never falls on the canvas's pixels: it is
// always filtered, and turned `degrees` clockwise about `centre`, a point of dst's own.
inline void copyTextureTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                              const SDL_FRect& dst, double degrees, const SDL_FPoint& centre) {
  filterTexture(texture, SDL_ScaleModeLinear);
  SDL_RenderCopyExF(renderer, texture, &src, &dst, degrees, &centre, SDL_FLIP_NONE);
}

}  // namespace vk
