// Settlement: the paytable applied, every statistic kept, the bonus trigger.
#include "game/settlement.h"

#include "game/board.h"
#include "game/celebration.h"
#include "game/game_rules.h"
#include "game/paytable.h"
#include "game/recall.h"
#include "game/round.h"
#include "game/wager.h"
#include "presentation/catalogue.h"
#include "presentation/theme.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {

void endOfGame(KenoWorld& w) {
  GameState& g = w.state();
  RoundTable::advance(g.round, RoundEvent::EndOfGame);
  g.credits = creditsOf(g.credit, g.denom2);
  g.z.fill(0);
}

PaidGame payGame(KenoWorld& w, bool doubled, Cents stake) {
  GameState& g = w.state();
  const int spots = static_cast<int>(g.numberspicked);
  const int hits = static_cast<int>(g.hit);
  if (hits < Paytable::leastWinningHits(spots)) {
    w.play(themeOf(g).losing);
    g.overall -= stake;
    spotNet(g, spots) -= stake;
    return {};
  }
  w.play(Paytable::jackpot(spots, hits) ? WinJackpot : Win);
  g.paid = Paytable::payout(spots, hits, g.bet, doubled);
  celebrateWin(w, spots, hits);
  const Cents won = g.paid * g.denom2;
  if (won > g.bestwin) g.bestwin = won;
  g.overall += won - stake;
  spotNet(g, spots) += won - stake;
  return {true, won};
}

bool settle(KenoWorld& w) {
  GameState& g = w.state();
  const int spots = static_cast<int>(g.numberspicked);
  const int hits = static_cast<int>(g.hit);
  const Cents before = g.credit + g.bet * g.denom2;  // the balance START took the stake from
  w.drawingFrom.reset();

  w.create<Crown>(kLegendCrownX, kLegendCrownY);
  Point p = boardPoint(static_cast<int>(g.last));
  w.create<Crown>(p.x, p.y);

  if (const PaidGame paid = payGame(w, false, g.bet * g.denom2); paid.won) {
    if (spots == 10) tenSpotHits(g, hits) += 1;
    g.credit += paid.money;
    g.wins += 1;
    if (spots == 10) g.ball10games += 1;
    // The recall first, then the save file: see checkRecallAtLaunch.
    const bool bonus = startsBonus(spots, hits, g.n[static_cast<size_t>(g.last)] == Hit);
    recordGame(w, bonus, before);
    save(w, WritePoint::GameWon, spots);
    w.tell(News::GamePaid);
    return bonus;
  }
  g.losses += 1;
  if (spots == 10) {
    g.ball10games += 1;
    g.ball10h0 += 1;
  }
  if (hits == 0) g.zerohits += 1;
  recordGame(w, false, before);
  save(w, WritePoint::GameLost, spots);
  w.tell(News::GamePaid);
  return false;
}

}  // namespace vk
