// The music rule.
#pragma once

#include "presentation/catalogue.h"
#include "state/game_state.h"

namespace vk {

class KenoWorld;

// At each start of the title screen: when no track plays and music is on, start the theme's track.
void applyMusicRule(KenoWorld& world);

}  // namespace vk
