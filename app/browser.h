// velmora-keno in the browser: the page owns the loop, and the game starts once the save folder
// is loaded from the browser's storage.
#pragma once

#ifdef __EMSCRIPTEN__

#include <memory>

#include "options.h"
#include "runtime/input_script.h"
#include "runtime/sdl/sdl_platform.h"

namespace vk {

// Starts the game on its way and returns at once; the page hears of each step (onGameStart,
// onFirstFrame, onGameEnd).
int startInBrowser(Options options, ScriptPlayer player, std::unique_ptr<SdlPlatform> platform);

}  // namespace vk

#endif
