// Navigation buttons and the common way back to the title screen.
#include "screens/navigation.h"

#include "runtime/world.h"

namespace vk {

void NavButton::press() {
  world().play(MenuSelect);
  world().goTo(target_);
}

void leaveToTitle(World& world) {
  GameState& g = world.state();
  g.hit = g.bet = g.paid = g.gameover = 0;
  world.goTo(GameStart);
}

}  // namespace vk
