// velmora-bench-floor: the least an SDL2 game can do, the floor the game's budgets are measured
// against: the game's window (960 x 640, resizable, high-DPI) and renderer flags, frames that
// only clear and present, paced at 60 Hz by vsync and sleeping as the game paces them.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

struct Options {
  std::uint64_t frames = 1;
  bool unpaced = false;
  const char* markPresent = nullptr;
};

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
      const std::string_view v = argv[++i];
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
      if (ec != std::errc() || end != v.data() + v.size()) return false;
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
    std::fputs("Usage: velmora-bench-floor [--frames N] [--unpaced] [--mark-present FILE]\n",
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
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (o.markPresent && !markPresent(o.markPresent)) {
      std::fprintf(stderr, "velmora-bench-floor: cannot write %s\n", o.markPresent);
      return 1;
    }
    o.markPresent = nullptr;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
