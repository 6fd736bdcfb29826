// The free-play bonus's work at its steps of the round: twelve doubled games on the player's spots.
#include "bonus/bonus.h"

#include "bonus/curtains.h"
#include "game/board.h"
#include "game/recall.h"
#include "game/settlement.h"
#include "game/wager.h"
#include "presentation/catalogue.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

// The opening curtain, with its DoorCreak.
void open(KenoWorld& w, StartRoll& start) {
  sendCurtain(w, CurtainKind::Activated, start);
  w.play(DoorCreak);
  w.tell(News::BonusStarts);
}

void begin(KenoWorld& w) {
  GameState& g = w.state();
  w.each<Crown>([](Crown& c) { c.visible = false; });
  for (int i = 1; i <= 80; ++i) {
    auto k = static_cast<size_t>(i);
    g.b[k] = g.n[k];
    g.n[k] = g.n[k] == Hit || g.n[k] == Marked ? Marked : Unmarked;
  }
  g.bonuses += 1;
  if (g.numberspicked == 10) g.ball10bonuses += 1;
  save(w, WritePoint::BonusBegins);
  g.hit2 = g.hit;
  g.hit = 0;
  g.paid2 = g.paid;
  g.paid = 0;
}

// A free game is the ordinary pay doubled, on no stake; a lost one changes no saved figure.
void settleGame(KenoWorld& w) {
  GameState& g = w.state();
  const int spots = static_cast<int>(g.numberspicked);
  if (const PaidGame paid = payGame(w, true, 0); paid.won) {
    g.bonuspaid += g.paid;
    g.bonuscredits += paid.money;
    g.bonuswins += 1;
    if (spots == 10) g.ball10bonusmoney += paid.money;
    recordFreeGame(w);  // the recall first, then the save file: see checkRecallAtLaunch
    save(w, WritePoint::FreeGameWon, spots);
  } else {
    recordFreeGame(w);
  }
  g.spins += 1;
  w.tell(News::FreeGamePaid);
}

bool nextGame(KenoWorld& w) {
  GameState& g = w.state();
  clearResults(g);
  g.hit = 0;
  g.paid = 0;
  g.z.fill(0);
  return g.spins < kBonusGames;
}

// After the twelfth game: the lose or win curtain, and the round's total paid and saved.
void close(KenoWorld& w, StartRoll& start) {
  GameState& g = w.state();
  w.destroyAll<BonusText>();
  w.play(DoorCreak);
  if (g.bonuspaid == 0) {
    sendCurtain(w, CurtainKind::Lose, start);
    g.gooseeggs += 1;
    save(w, WritePoint::GooseEgg);
  } else {
    sendCurtain(w, CurtainKind::Win, start);
    g.credit += g.bonuspaid * g.denom2;
    save(w, WritePoint::BonusCredited);
    g.credits = creditsOf(g.credit, g.denom2);
  }
  recordBonusTotal(w);
  w.tell(News::BonusCredited);
}

void end(KenoWorld& w) {
  GameState& g = w.state();
  endOfGame(w);  // the round after its game, credits recomputed, the draw list emptied
  g.paid = g.paid2 + g.bonuspaid;
  g.hit = g.hit2;
  g.bonuspaid = 0;
  g.spins = 0;
  w.each<Crown>([](Crown& c) { c.visible = true; });
  g.n = g.b;
}

}  // namespace

const BonusRound kBonusRound{open, begin, settleGame, nextGame, close, end};

}  // namespace vk
