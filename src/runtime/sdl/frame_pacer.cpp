// SDL2 backend, pacing: the step clock read on SDL's performance counter, waiting with SDL_Delay.
#include "runtime/sdl/frame_pacer.h"

#include <SDL.h>

namespace vk {

FramePacer::FramePacer(int hz, int maxCatchUp)
    : clock_(SDL_GetPerformanceFrequency(), hz, maxCatchUp, SDL_GetPerformanceCounter()) {}

int FramePacer::due() { return clock_.due(SDL_GetPerformanceCounter()); }

void FramePacer::sleep() const {
  const std::uint64_t ms = clock_.sleepMs(SDL_GetPerformanceCounter());
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void FramePacer::reset() { clock_.reset(SDL_GetPerformanceCounter()); }

}  // namespace vk
