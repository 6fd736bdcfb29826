// The lit paytable row follows the hit count from the first hit that pays until the next game.
#include "screens/paytable_light.h"

#include "game/paytable.h"
#include "presentation/catalogue.h"
#include "presentation/theme.h"
#include "screens/hud_layout.h"
#include "state/keno_world.h"

namespace vk {
namespace {

constexpr double kBarLeft = 35;
// The bar's middle on the middle of the row's capitals (the body face's capitals stand some 4 px
// below a text's anchor and are 13 px tall).
constexpr double kBarAboveRow = 0.5;

}  // namespace

int litPaytableRow(const GameState& g) {
  const int spots = static_cast<int>(g.numberspicked);
  if (spots < Paytable::kMinSpots || (g.ispicking() == 0 && g.gameover() == 0)) return 0;
  const int least = Paytable::leastWinningHits(spots);
  const int hits = static_cast<int>(g.hit);
  return hits >= least && hits <= spots ? hits - least + 1 : 0;
}

void drawPaytableLight(KenoWorld& world) {
  const GameState& g = world.state();
  const int row = litPaytableRow(g);
  if (row == 0) return;
  world.platform().drawSprite(themeOf(g).litRow, 0, kBarLeft,
                              hud::rowHits(row - 1).y - kBarAboveRow);
}

}  // namespace vk
