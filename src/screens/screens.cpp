// The screen table in ScreenId order, and building a world of the game.
#include "screens/screens.h"

#include "presentation/catalogue.h"
#include "screens/focus_ring.h"
#include "screens/listening.h"

namespace vk {

std::vector<ScreenDef> screenTable() {
  return {titleScreen(), statsScreen(), helpScreen(), gameScreen(), recallScreen()};
}

std::unique_ptr<KenoWorld> makeWorld(Platform& platform, RandomSource& random,
                                     const std::string& savePath) {
  auto world = std::make_unique<KenoWorld>(platform, random, catalogue(), screenTable(), savePath);
  world->setFocusPainter(&drawFocusRing);
  listenToTheGame(*world);
  return world;
}

void launch(KenoWorld& world) { world.start(GameStart); }

}  // namespace vk
