// Renders SVG files to PNG through SDL2_image, so the art can be checked as the game will see it.
// Built by hand, outside the game's build: g++ svg2png.cpp $(pkg-config --cflags --libs sdl2
// SDL2_image) -o svg2png; run: svg2png IN.svg OUT.png [IN.svg OUT.png ...]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: svg2png IN.svg OUT.png [IN.svg OUT.png ...]\n");
    return 2;
  }
  int failures = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    SDL_Surface* surface = IMG_Load(argv[i]);
    if (surface == nullptr) {
      std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
      ++failures;
      continue;
    }
    if (IMG_SavePNG(surface, argv[i + 1]) != 0) {
      std::fprintf(stderr, "%s: %s\n", argv[i + 1], IMG_GetError());
      ++failures;
    }
    SDL_FreeSurface(surface);
  }
  return failures == 0 ? 0 : 1;
}
