// The screen table in ScreenId order, and building a world of the game.
#include "screens/screens.h"

#include "presentation/catalogue.h"

namespace vk {

std::vector<ScreenDef> screenTable() {
  return {titleScreen(), statsScreen(), helpScreen(), gameScreen(), recallScreen()};
}

std::unique_ptr<KenoWorld> makeWorld(Platform& platform, RandomSource& random,
                                     const std::string& savePath) {
  return std::make_unique<KenoWorld>(platform, random, catalogue(), screenTable(), savePath);
}

void launch(KenoWorld& world) { world.start(GameStart); }

}  // namespace vk
