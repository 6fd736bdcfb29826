// The round's table on its own, with no world: the phases a round walks, the flags each shows, and
// the events no phase takes.
#include <gtest/gtest.h>

#include <vector>

#include "game/round.h"
#include "state/game_state.h"

namespace vk {
namespace {

using E = RoundEvent;
using P = RoundPhase;

struct Shown {
  E event;
  P phase;
  int ispicking, gameover, bonusauto;
};

void expectFlags(const GameState& g, const Shown& s) {
  EXPECT_EQ(g.round.phase(), s.phase) << static_cast<int>(s.event);
  EXPECT_EQ(g.ispicking(), s.ispicking) << static_cast<int>(s.phase);
  EXPECT_EQ(g.gameover(), s.gameover) << static_cast<int>(s.phase);
  EXPECT_EQ(g.bonusauto(), s.bonusauto) << static_cast<int>(s.phase);
}

// A game with a bonus from the bet entered again after the last game to the next game's end.
const std::vector<Shown> kBonusRound{
    {E::Rebet, P::Ready, 0, 0, 0},
    {E::QuickPick, P::QuickPicking, 0, 0, 0},
    {E::QuickPickDone, P::Ready, 0, 0, 0},
    {E::Start, P::Drawing, 1, 0, 0},
    {E::LastBall, P::LastBallDrawn, 1, 1, 0},
    {E::BonusTriggered, P::CurtainClosing, 1, 1, 0},
    {E::CurtainClosed, P::CurtainOpening, 1, 1, 0},
    {E::CurtainOpened, P::BonusStarting, 1, 1, 0},
    {E::FreeGamesBegin, P::FreeGames, 1, 1, 1},
    {E::LastBall, P::FreeGames, 1, 1, 1},  // a free game's twentieth ball
    {E::FreeGamesOver, P::BonusCurtainClosing, 1, 1, 1},
    {E::CurtainClosed, P::BonusCurtainOpening, 1, 1, 1},
    {E::CurtainOpened, P::BonusEnding, 1, 1, 1},
    {E::EndOfGame, P::AfterGame, 0, 1, 0},
};

TEST(RoundTable, AGameWithItsBonusWalksEveryPhaseWithTheRulesFlags) {
  GameState g;
  for (E e : {E::Start, E::LastBall, E::EndOfGame}) RoundTable::advance(g.round, e);
  for (const Shown& s : kBonusRound) {
    RoundTable::advance(g.round, s.event);
    expectFlags(g, s);
    // The bet entered again after a game shows until that next game has ended, bonus and all.
    EXPECT_EQ(g.runthru(), s.phase == P::AfterGame ? 0 : 1) << static_cast<int>(s.phase);
  }
}

TEST(RoundTable, TheBonusTotalShowsOnlyWhileTheClosingCurtainHoldsAfterAWin) {
  for (const std::int64_t bonuspaid : {0, 40}) {
    GameState g;
    g.bonuspaid = bonuspaid;
    for (E e : {E::Start, E::LastBall, E::BonusTriggered, E::CurtainClosed}) {
      RoundTable::advance(g.round, e);
      EXPECT_EQ(g.bigbonus(), 0);  // the opening curtain's hold shows no total
    }
    for (E e : {E::CurtainOpened, E::FreeGamesBegin, E::FreeGamesOver}) {
      RoundTable::advance(g.round, e);
      EXPECT_EQ(g.bigbonus(), 0);
    }
    RoundTable::advance(g.round, E::CurtainClosed);
    EXPECT_EQ(g.bigbonus(), bonuspaid > 0 ? 1 : 0);
    RoundTable::advance(g.round, E::CurtainOpened);
    EXPECT_EQ(g.bigbonus(), 0);
  }
}

// Leaving zeroes gameover only; the rest shows as it was until the game screen is entered again,
// which finds a fresh round, or the result of a game still standing.
TEST(RoundTable, LeavingKeepsTheFlagsButGameoverAndEnteringTheScreenClearsThem) {
  struct Case {
    std::vector<E> before;
    int ispicking, bonusauto;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{E::Start}, 1, 0},
      {{E::Start, E::LastBall}, 1, 0},
      {{E::Start, E::LastBall, E::BonusTriggered, E::CurtainClosed, E::CurtainOpened,
        E::FreeGamesBegin},
       1,
       1},
      {{E::Start, E::LastBall, E::EndOfGame}, 0, 0},
  };
  for (const Case& c : cases) {
    GameState g;
    for (E e : c.before) RoundTable::advance(g.round, e);
    for (int twice = 0; twice < 2; ++twice) {  // Back on a screen of the title's leaves again
      RoundTable::advance(g.round, E::Leave);
      EXPECT_EQ(g.round.phase(), P::Left);
      EXPECT_EQ(g.gameover(), 0);
      EXPECT_EQ(g.ispicking(), c.ispicking) << c.before.size();
      EXPECT_EQ(g.bonusauto(), c.bonusauto) << c.before.size();
    }
    RoundTable::advance(g.round, E::EnterScreen);
    EXPECT_EQ(g.round.phase(), P::Ready);
    EXPECT_EQ(g.ispicking() + g.gameover() + g.bonusauto() + g.runthru(), 0);
  }
  GameState after;
  for (E e : {E::Start, E::LastBall, E::EndOfGame}) RoundTable::advance(after.round, e);
  RoundTable::advance(after.round, E::EnterScreen);
  EXPECT_EQ(after.round.phase(), P::AfterGame);
}

TEST(RoundTable, AnEventItsPhaseHasNoMoveForIsRefusedAndChangesNothing) {
  struct Case {
    std::vector<E> before;
    E refused;
  };
  const Case cases[] = {
      {{}, E::Rebet},                                // no game to bet again after
      {{}, E::CurtainClosed},                        // no curtain
      {{E::Start}, E::Start},                        // START while the balls are drawn
      {{E::Start}, E::EndOfGame},                    // a game ended before its last ball
      {{E::Start, E::LastBall}, E::FreeGamesBegin},  // free games with no curtain first
      {{E::QuickPick}, E::Start},                    // START while a quick pick places numbers
      {{E::Start, E::LastBall, E::EndOfGame}, E::QuickPick},  // the board stands after a game
  };
  for (const Case& c : cases) {
    GameState g;
    for (E e : c.before) RoundTable::advance(g.round, e);
    const P before = g.round.phase();
    EXPECT_FALSE(RoundTable::advance(g.round, c.refused));
    EXPECT_EQ(g.round.phase(), before);
  }
}

}  // namespace
}  // namespace vk
