// Navigation buttons and the common way back to the title screen.
#include "screens/navigation.h"

#include "game/recall.h"
#include "game/round.h"
#include "state/keno_world.h"

namespace vk {

void NavButton::press() {
  world().play(MenuSelect);
  world().goTo(target_);
}

void leaveToTitle(KenoWorld& world) {
  GameState& g = world.state();
  // A round left before its draw ended keeps its stake taken: the record shows it so.
  leaveRound(world);
  g.hit = g.bet = g.paid = 0;
  RoundTable::advance(g.round, RoundEvent::Leave);  // its game no longer over
  world.goTo(GameStart);
}

}  // namespace vk
