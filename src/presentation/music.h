// The music rule and the theme's track.
#pragma once

#include "presentation/catalogue.h"
#include "state/game_state.h"

namespace vk {

class KenoWorld;

inline Sound themeTrack(const GameState& g) {
  return g.theme == 2 ? BackgroundMusic2 : BackgroundMusic1;
}
// The sound of a lost game, ordinary or bonus.
inline Sound losingSound(const GameState& g) { return g.theme == 2 ? Ghostly : Lose; }

// At each start of the title screen: when no track plays and music is on, start the theme's track.
void applyMusicRule(KenoWorld& world);

}  // namespace vk
