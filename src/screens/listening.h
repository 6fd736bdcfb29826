// What a listening player hears, wired to the world: the focus, refusals, news, openings, keys.
#pragma once

#include "state/keno_world.h"

namespace vk {

// Sets the world's speakers and listeners to the game's words (screens/spoken.cpp).
void listenToTheGame(KenoWorld& world);

}  // namespace vk
