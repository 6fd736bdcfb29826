// velmora-rasterise SVG SIZE PNG: draws an SVG into a SIZE x SIZE PNG with the game's own SVG
// rasteriser (SDL2_image); the browser build makes its app icons with it.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  int size = 0;
  const std::string_view s = argc == 4 ? argv[2] : "";
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), size);
  if (argc != 4 || ec != std::errc() || end != s.data() + s.size() || size < 1 || size > 4096) {
    std::fputs("usage: velmora-rasterise SVG SIZE PNG   (SIZE in pixels, 1 to 4096)\n", stderr);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "velmora-rasterise: cannot read %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* image = IMG_isSVG(in) ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  SDL_RWclose(in);
  if (!image) {
    std::fprintf(stderr, "velmora-rasterise: %s is not an SVG image it can draw: %s\n", argv[1],
                 IMG_GetError());
    return 1;
  }
  const bool saved = IMG_SavePNG(image, argv[3]) == 0;
  if (!saved)
    std::fprintf(stderr, "velmora-rasterise: cannot write %s: %s\n", argv[3], IMG_GetError());
  SDL_FreeSurface(image);
  return saved ? 0 : 1;
}
