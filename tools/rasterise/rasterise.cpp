// velmora-rasterise SVG SIZE PNG: draws an SVG into a SIZE x SIZE PNG with the game's own SVG
// rasteriser (SDL2_image); the browser build makes its app icons with it.
// velmora-rasterise --shrink PNG HEIGHT OUT: a PNG scaled to HEIGHT pixels tall, as a phone held
// sideways shows the screen; the screenshots make their phone-size copies with it.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

int shrink(const char* from, int height, const char* to) {
  SDL_Surface* image = IMG_Load(from);
  if (!image) {
    std::fprintf(stderr, "velmora-rasterise: cannot read %s: %s\n", from, IMG_GetError());
    return 1;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(image);
  const int width = (rgba->w * height + rgba->h / 2) / rgba->h;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  const bool saved =
      SDL_SoftStretchLinear(rgba, nullptr, out, nullptr) == 0 && IMG_SavePNG(out, to) == 0;
  if (!saved) std::fprintf(stderr, "velmora-rasterise: cannot write %s: %s\n", to, SDL_GetError());
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(out);
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc == 5 && std::string_view(argv[1]) == "--shrink") {
    const std::string_view h = argv[3];
    const auto [end, ec] = std::from_chars(h.data(), h.data() + h.size(), size);
    if (ec == std::errc() && end == h.data() + h.size() && size >= 1 && size <= 4096)
      return shrink(argv[2], size, argv[4]);
  }
  const std::string_view s = argc == 4 ? argv[2] : "";
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), size);
  if (argc != 4 || ec != std::errc() || end != s.data() + s.size() || size < 1 || size > 4096) {
    std::fputs(
        "usage: velmora-rasterise SVG SIZE PNG   (SIZE in pixels, 1 to 4096)\n"
        "       velmora-rasterise --shrink PNG HEIGHT OUT\n",
        stderr);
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
