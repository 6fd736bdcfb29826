// velmora-bench-floor: the least an SDL2 game can do, the floor the game's budgets are measured
// against: the game's window (960 x 640, resizable, high-DPI) and renderer flags, frames that
// only clear and present, paced at 60 Hz by vsync and sleeping as the game paces them.
// With --draw-every K, every K-th frame instead draws what a frame of the game's draw draws, the
// way the game draws it: a full-screen background, then --sprites N images from a sheet and
// --texts M small textures of their own, into a canvas texture that is then shown; the frames
// between present nothing, as the game's do when nothing changed. --frame-times FILE writes each
// pass's milliseconds as the game writes its own.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
  std::uint64_t frames = 1;
  bool unpaced = false;
  const char* markPresent = nullptr;
  std::uint64_t drawEvery = 0, sprites = 0, texts = 0;
  const char* frameTimes = nullptr;
};

bool number(std::string_view v, std::uint64_t& out) {
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && end == v.data() + v.size();
}

// A texture of w x h filled with a gradient, so that no driver can take it for a flat colour.
SDL_Texture* patterned(SDL_Renderer* r, int w, int h, Uint8 seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          0xC0000000u | static_cast<Uint32>((x * 3 + seed) & 255) << 16 |
          static_cast<Uint32>((y * 5 + seed) & 255) << 8 | static_cast<Uint32>((x + y) & 255);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// As the game marks its first present: the monotonic clock in nanoseconds.
bool markPresent(const char* path) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::FILE* f = std::fopen(path, "w");
  if (!f) return false;
  std::fprintf(f, "%lld\n", static_cast<long long>(ns.count()));
  return std::fclose(f) == 0;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--unpaced") {
      o.unpaced = true;
    } else if (arg == "--mark-present" && i + 1 < argc) {
      o.markPresent = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      if (!number(argv[++i], o.frames)) return false;
    } else if (arg == "--draw-every" && i + 1 < argc) {
      if (!number(argv[++i], o.drawEvery)) return false;
    } else if (arg == "--sprites" && i + 1 < argc) {
      if (!number(argv[++i], o.sprites)) return false;
    } else if (arg == "--texts" && i + 1 < argc) {
      if (!number(argv[++i], o.texts)) return false;
    } else if (arg == "--frame-times" && i + 1 < argc) {
      o.frameTimes = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(
        "Usage: velmora-bench-floor [--frames N] [--unpaced] [--mark-present FILE]\n"
        "                           [--draw-every K --sprites N --texts M] [--frame-times FILE]\n",
        stderr);
    return 2;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, o.unpaced ? "0" : "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "velmora-bench-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Velmora Keno", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  const Uint32 vsync = o.unpaced ? 0 : SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync)
             : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "velmora-bench-floor: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }

  // What a frame of the game's draw draws, made once, as the game holds its images and texts.
  SDL_Texture* canvas = nullptr;
  SDL_Texture* background = nullptr;
  SDL_Texture* sheet = nullptr;
  std::vector<SDL_Texture*> texts;
  if (o.drawEvery > 0) {
    canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 960, 640);
    background = patterned(renderer, 960, 640, 1);
    sheet = patterned(renderer, 240, 46, 2);  // a cell's four frames side by side
    for (std::uint64_t i = 0; i < o.texts; ++i)
      texts.push_back(
          patterned(renderer, 24 + static_cast<int>(i % 5) * 12, 22, static_cast<Uint8>(i)));
  }
  std::string times;
  using Clock = std::chrono::steady_clock;

  // The game's pacing: a step when one is due on the performance counter, else a sleep.
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t period = frequency / 60;
  std::uint64_t last = SDL_GetPerformanceCounter();
  std::uint64_t backlog = period;
  bool closed = false;
  for (std::uint64_t frame = 0; frame < o.frames && !closed;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) closed = true;
    if (!o.unpaced) {
      const std::uint64_t now = SDL_GetPerformanceCounter();
      backlog = std::min(backlog + (now - last), period * 4);
      last = now;
      if (backlog < period) {
        const std::uint64_t ms = (period - backlog) * 1000 / frequency;
        SDL_Delay(static_cast<Uint32>(std::max<std::uint64_t>(1, ms)));
        continue;
      }
      frame += backlog / period;  // steps that fell due, shown by one present
      backlog %= period;
    } else {
      ++frame;
    }
    const auto start = Clock::now();
    if (o.drawEvery == 0) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    } else if (frame % o.drawEvery == 0) {
      SDL_SetRenderTarget(renderer, canvas);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, background, nullptr, nullptr);
      for (std::uint64_t i = 1; i < o.sprites; ++i) {  // the background was the first
        const int k = static_cast<int>(i);
        const SDL_Rect src{60 * (k % 4), 0, 60, 46},
            dst{264 + 65 * (k % 10), 97 + 50 * (k / 10 % 9), 60, 46};
        SDL_RenderCopy(renderer, sheet, &src, &dst);
      }
      for (size_t i = 0; i < texts.size(); ++i) {
        int w = 0, h = 0;
        SDL_QueryTexture(texts[i], nullptr, nullptr, &w, &h);
        const SDL_Rect dst{284 + 65 * static_cast<int>(i % 10),
                           108 + 50 * static_cast<int>(i / 10 % 9), w, h};
        SDL_RenderCopy(renderer, texts[i], nullptr, &dst);
      }
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
    if (o.frameTimes) {
      char line[96];
      std::snprintf(
          line, sizeof line, "%llu %llu %llu %llu 0 %.4f\n", static_cast<unsigned long long>(frame),
          static_cast<unsigned long long>(o.drawEvery ? frame / o.drawEvery : 0),
          static_cast<unsigned long long>(o.sprites), static_cast<unsigned long long>(o.texts),
          std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      times += line;
    }
    if (o.markPresent && !markPresent(o.markPresent)) {
      std::fprintf(stderr, "velmora-bench-floor: cannot write %s\n", o.markPresent);
      return 1;
    }
    o.markPresent = nullptr;
  }
  if (o.frameTimes) {
    std::FILE* f = std::fopen(o.frameTimes, "w");
    if (!f || std::fputs(times.c_str(), f) < 0 || std::fclose(f) != 0) {
      std::fprintf(stderr, "velmora-bench-floor: cannot write %s\n", o.frameTimes);
      return 1;
    }
  }
  for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
  for (SDL_Texture* t : {canvas, background, sheet})
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
