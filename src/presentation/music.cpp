// The music rule: only the title screen's start and the three setting buttons start music.
#include "presentation/music.h"

#include "presentation/theme.h"
#include "state/keno_world.h"

namespace vk {

void applyMusicRule(KenoWorld& world) {
  if (world.playing(BackgroundMusic1) || world.playing(BackgroundMusic2)) return;
  if (world.state().music == 1) world.loop(themeOf(world.state()).track);
}

}  // namespace vk
