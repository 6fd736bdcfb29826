// The screens, their layout tables, and the one way to build a world of the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/keno_world.h"

namespace vk {

enum ScreenId : int { GameStart, StatsRoom, HelpRoom, ClassicRoom, RecallRoom, kScreenCount };

ScreenDef titleScreen();
ScreenDef statsScreen();
ScreenDef helpScreen();
ScreenDef gameScreen();
ScreenDef recallScreen();

std::vector<ScreenDef> screenTable();

// A world of the game on the given backend, saving to savePath. Call start() to launch it.
std::unique_ptr<KenoWorld> makeWorld(Platform& platform, RandomSource& random,
                                     const std::string& savePath);
// Launches the world on the title screen (the app start runs there).
void launch(KenoWorld& world);

}  // namespace vk
