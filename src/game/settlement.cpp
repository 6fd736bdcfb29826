// Settlement: the paytable applied, every statistic kept, the bonus trigger.
#include "game/settlement.h"

#include <vector>

#include "game/board.h"
#include "game/celebration.h"
#include "game/paytable.h"
#include "game/recall.h"
#include "game/wager.h"
#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "presentation/theme.h"
#include "runtime/shown.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {

Crown::Crown() {
  pressable = false;  // a marker: a press on it belongs to the cell under it
  sprite = sCrown;
  layer = layers::kCrown;
}

void Crown::create() { sprite = themeOf(state()).crown; }

void endOfGame(KenoWorld& w) {
  GameState& g = w.state();
  g.ispicking = 0;
  g.runthru = 0;
  g.credits = creditsOf(g.credit, g.denom2);
  g.z.fill(0);
}

bool settle(KenoWorld& w) {
  using G = GameState;
  GameState& g = w.state();
  const int spots = static_cast<int>(g.numberspicked);
  const int hits = static_cast<int>(g.hit);
  const Cents stake = g.bet * g.denom2;

  w.create<Crown>(kLegendCrownX, kLegendCrownY);
  Point p = boardPoint(static_cast<int>(g.last));
  w.create<Crown>(p.x, p.y);

  if (hits >= Paytable::leastWinningHits(spots)) {
    w.play(Paytable::jackpot(spots, hits) ? WinJackpot : Win);
    g.paid = Paytable::payout(spots, hits, g.bet, false);
    celebrateWin(w, spots, hits);
    if (spots == 10) tenSpotHits(g, hits) += 1;
    const Cents won = g.paid * g.denom2;
    g.credit += won;
    g.wins += 1;
    if (spots == 10) g.ball10games += 1;
    if (won > g.bestwin) g.bestwin = won;
    g.overall += won - stake;
    spotNet(g, spots) += won - stake;
    std::vector<FieldPtr> keys{&G::credit, &G::wins, &G::bestwin, &G::overall, spotNetKey(spots)};
    if (spots == 10) {
      keys.push_back(&G::ball10games);
      for (int h = 4; h <= 10; ++h) keys.push_back(tenSpotHitsKey(h));
    }
    save(w, keys);
    announceResult(w);
    const bool bonus = g.n[static_cast<size_t>(g.last)] == Hit;
    recordGame(w, bonus);
    return bonus;
  }
  w.play(themeOf(g).losing);
  g.losses += 1;
  if (spots == 10) {
    g.ball10games += 1;
    g.ball10h0 += 1;
  }
  g.overall -= stake;
  spotNet(g, spots) -= stake;
  if (hits == 0) g.zerohits += 1;
  std::vector<FieldPtr> keys{&G::losses, &G::overall, &G::zerohits, spotNetKey(spots)};
  if (spots == 10) keys.insert(keys.end(), {&G::ball10h0, &G::ball10games});
  save(w, keys);
  announceResult(w);
  recordGame(w, false);
  return false;
}

void announceResult(KenoWorld& w) {
  const GameState& g = w.state();
  w.announce(showNumber(g.hit) + (g.hit == 1 ? " hit, paid " : " hits, paid ") +
             showNumber(g.paid) + (g.paid == 1 ? " credit" : " credits"));
}

}  // namespace vk
