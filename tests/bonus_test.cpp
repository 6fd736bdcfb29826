// The free-play bonus: trigger, curtains, twelve doubled games, statistics, timing, abandoning.
#include "bonus/bonus.h"

#include <gtest/gtest.h>

#include "bonus/curtains.h"
#include "game/wager.h"
#include "keno_fixture.h"
#include "runtime/frames.h"
#include "screens/game_screen.h"
#include "screens/hud_layout.h"
#include "state/save_file.h"

namespace vk {
namespace {

using test::KenoGame;

// A game on spots 1..spots at 5 cents that wins with its last ball hitting: the bonus curtain
// comes.
KenoGame& trigger(KenoGame& game, int spots, int hits, int bet = 2) {
  game.bet(bet);
  game.markFirst(spots);
  game.playDraw(KenoGame::drawFor(hits, true));
  EXPECT_TRUE(game.world->exists<BonusActivatedLeft>());
  return game;
}

// Queues the twelve bonus games: `hits[i]` hits of the marked spots 1..spots in game i.
void queueBonus(KenoGame& game, const std::vector<int>& hits) {
  for (int h : hits) game.queue(KenoGame::drawFor(h, false));
}

void runToEnd(KenoGame& game) {
  game.until([&] { return game.g().ispicking() == 0; }, 20000);
}

TEST(Bonus, OnlyAWinningGameEndingOnAMarkedSpotStartsIt) {
  struct Case {
    int spots, hits;
    bool lastHits, bonus;
  } cases[] = {{5, 3, true, true}, {5, 3, false, false}, {5, 2, true, false}, {4, 2, true, true}};
  for (auto c : cases) {
    KenoGame game;
    game.bet(1);
    game.markFirst(c.spots);
    game.playDraw(KenoGame::drawFor(c.hits, c.lastHits));
    EXPECT_EQ(game.world->exists<BonusActivatedLeft>(), c.bonus) << c.spots << "/" << c.hits;
    EXPECT_EQ(game.world->exists<BonusActivatedRight>(), c.bonus);
    EXPECT_EQ(game.g().ispicking(), c.bonus ? 1 : 0);
  }
}

TEST(Bonus, ABonusWithoutAWinEndsBehindTheLostCurtain) {
  KenoGame game(3, "[prefs]\ndenom=5\n[fakemoney]\ncredit=50\n", true);
  trigger(game, 5, 3);
  const Cents creditAfterGame = game.g().credit;
  const std::int64_t paidAfterGame = game.g().paid;  // 2 x 3 credits
  queueBonus(game, std::vector<int>(12, 0));
  game.until([&] { return game.world->exists<BonusLoseLeft>(); }, 20000);
  EXPECT_EQ(game.g().gooseeggs, 1);
  EXPECT_EQ(game.saved("fakemoney", "gooseeggs"), 1);
  runToEnd(game);
  EXPECT_EQ(game.g().credit, creditAfterGame);
  EXPECT_EQ(game.g().paid, paidAfterGame);
  EXPECT_EQ(game.g().bonuses, 1);
  EXPECT_EQ(game.g().bonuswins, 0);
  EXPECT_EQ(game.g().losses, 0);  // bonus games count neither as wins nor as losses
  EXPECT_EQ(game.g().wins, 1);
  EXPECT_EQ(game.g().zerohits, 0);
}

TEST(Bonus, WinsArePaidDoubleAndCreditedOnceAfterTheTwelfthGame) {
  KenoGame game(3, "[prefs]\ndenom=5\n[fakemoney]\ncredit=50\n", true);
  trigger(game, 5, 3);
  const Cents creditAfterGame = game.g().credit;
  const std::int64_t creditsAtStart = game.g().credits;
  // Two bonus wins: 4 hits (23 x 2 x 2 = 92 credits) and 5 hits (225 x 2 x 2 = 900 credits).
  queueBonus(game, {0, 4, 0, 0, 0, 5, 0, 0, 0, 0, 1, 2});
  game.until([&] { return game.g().spins == 6; }, 20000);
  EXPECT_EQ(game.g().bonuspaid, 992);
  EXPECT_EQ(game.g().credit, creditAfterGame);  // nothing credited during the round
  EXPECT_EQ(game.g().credits, creditsAtStart);
  EXPECT_EQ(game.g().bestwin, 900 * 5);
  EXPECT_EQ(game.g().bonuscredits, 992 * 5);
  EXPECT_EQ(game.g().bonuswins, 2);
  EXPECT_DOUBLE_EQ(game.saved("fakemoney", "bonuscredits"), 49.6);
  game.until([&] { return game.g().bigbonus() == 1; }, 20000);
  EXPECT_EQ(game.g().credit, creditAfterGame + 992 * 5);
  EXPECT_DOUBLE_EQ(game.saved("fakemoney", "credit"), game.g().credit / 100.0);
  // The total counts up on the curtain, never past itself, and stands whole after two seconds.
  long long shown = -1;
  for (int f = 0; f < secondsToFrames(2); ++f) {
    game.frames(1);
    const DrawnText* t = game.platform->textAt(ControllerCredits::kAt.x, ControllerCredits::kAt.y);
    ASSERT_NE(t, nullptr);
    EXPECT_GE(std::stoll(t->text), shown);
    shown = std::stoll(t->text);
    EXPECT_LE(shown, 992);
  }
  const DrawnText* total =
      game.platform->textAt(ControllerCredits::kAt.x, ControllerCredits::kAt.y);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text, "992");
  EXPECT_EQ(total->font, 4);
  EXPECT_EQ(total->color, (Color{128, 255, 128}));
  runToEnd(game);
  EXPECT_EQ(game.g().credit, creditAfterGame + 992 * 5);
  EXPECT_EQ(game.g().paid, 6 + 992);
  EXPECT_EQ(game.g().hit, 3);
  EXPECT_EQ(game.g().overall, (6 - 2) * 5 + 992 * 5);
  EXPECT_EQ(game.g().ball5, (6 - 2) * 5 + 992 * 5);
  EXPECT_EQ(game.g().gooseeggs, 0);
  EXPECT_EQ(game.g().ball10bonuses, 0);
  EXPECT_EQ(game.g().ball10bonusmoney, 0);
}

TEST(Bonus, TenSpotsCountTheirOwnBonusStatistics) {
  KenoGame game;
  trigger(game, 10, 4, 1);
  std::vector<int> hits(12, 0);
  hits[0] = 5;  // 3 x 2 = 6 credits
  queueBonus(game, hits);
  game.until([&] { return game.g().bonusauto() == 1; }, 1000);
  EXPECT_EQ(game.g().ball10bonuses, 1);
  EXPECT_EQ(game.saved("stats", "ball10bonuses"), 1);
  runToEnd(game);
  EXPECT_EQ(game.g().ball10bonusmoney, 6);
  EXPECT_EQ(game.g().ball10games, 1);  // only the triggering game
  EXPECT_EQ(game.g().ball10h4, 1);
  EXPECT_EQ(game.g().ball10h5, 0);
}

TEST(Bonus, TheSequenceTakesItsFramesAndTheCurtainClosesOnce) {
  KenoGame game(1);  // the bonus draws every 0.1 s whatever the speed setting
  trigger(game, 3, 2, 1);
  queueBonus(game, std::vector<int>(12, 0));
  // The settlement frame created the curtain; it moves from the next frame.
  game.platform->clearSounds();
  auto* left = game.world->first<BonusActivatedLeft>();
  game.frames(60);
  EXPECT_EQ(left->x, -480 + 8 * 60);
  EXPECT_EQ(game.played(DoorClose), 0);
  game.frames(1);  // the 61st move overlaps: closed
  EXPECT_EQ(left->x, 0);
  EXPECT_EQ(game.world->first<BonusActivatedRight>()->x, 480);
  EXPECT_EQ(game.played(DoorClose), 1);
  game.frames(299);
  EXPECT_TRUE(game.world->exists<BonusActivatedLeft>());
  game.frames(1);  // the 5 s hold ends
  EXPECT_FALSE(game.world->exists<BonusActivatedLeft>());
  EXPECT_TRUE(game.world->exists<BonusText>());
  EXPECT_FALSE(game.world->exists<Monster>());
  EXPECT_EQ(game.played(DoorClose), 1);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(game.g().z[k], 0);
  game.frames(1);  // bonus start
  EXPECT_EQ(game.g().bonusauto(), 1);
  game.frames(1);  // first ball one frame after the start
  EXPECT_EQ(game.g().z[1], 61);
  game.frames(6 * 19);
  EXPECT_EQ(game.g().z[20], 80);
  game.frames(6);  // closing tick
  EXPECT_EQ(game.g().spins, 0);
  game.frames(1);  // result
  EXPECT_EQ(game.g().spins, 1);
  game.frames(120);  // 2 s pause, then the board is cleared
  EXPECT_EQ(game.g().z[1], 0);
  game.frames(1);
  EXPECT_EQ(game.g().z[1], 61);  // next game's first ball
  // Twelve games of 1 + 6 x 20 + 1 + 120 frames, then the lost curtain.
  game.until([&] { return game.world->exists<BonusLoseLeft>(); }, 5000);
  EXPECT_EQ(game.g().spins, 12);
  game.platform->clearSounds();
  game.frames(61);
  EXPECT_EQ(game.played(DoorClose), 1);
  game.frames(300);
  EXPECT_FALSE(game.world->exists<BonusLoseLeft>());
  EXPECT_EQ(game.g().ispicking(), 1);
  game.frames(1);
  EXPECT_EQ(game.g().ispicking(), 0);
}

TEST(Bonus, AfterTheEndTheBoardCrownsAndBetRuleAreThoseOfTheTriggeringGame) {
  KenoGame game;
  trigger(game, 4, 2, 3);
  const auto board = game.g().n;
  queueBonus(game, std::vector<int>(12, 1));
  game.until([&] { return game.g().bonusauto() == 1; }, 1000);
  int hidden = 0;
  game.world->each<Crown>([&](Crown& c) { hidden += !c.visible; });
  EXPECT_EQ(hidden, 2);
  for (int k = 1; k <= 80; ++k) EXPECT_EQ(game.g().n[k], k <= 4 ? Marked : Unmarked);
  game.platform->clearSounds();
  game.tap("BetOne");  // refused during the round
  game.tap("BetMax");
  game.tap("StartRoll");
  game.tap("Normal30");
  EXPECT_EQ(game.played(MenuSelect), 0);
  EXPECT_EQ(game.g().bet, 3);
  runToEnd(game);
  EXPECT_EQ(game.g().n, board);
  EXPECT_EQ(game.g().hit, 2);
  int shown = 0;
  game.world->each<Crown>([&](Crown& c) { shown += c.visible; });
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(game.g().spins, 0);
  EXPECT_EQ(game.g().bonuspaid, 0);
  game.tap("BetOne");  // the after-game rule again
  EXPECT_EQ(game.g().bet, 1);
  EXPECT_EQ(game.g().runthru(), 1);
}

TEST(Bonus, LeavingTheScreenInAnyPhaseAbandonsTheRound) {
  // Whatever is drawn over HomeButton (the curtains above all) lets its press through, so a
  // player without a Back key can always leave.
  auto curtainAt = [](KenoGame& g, auto* left, bool closed) {
    return left != nullptr && (left->x == 0) == closed && g.g().ispicking() == 1;
  };
  struct Case {
    const char* phase;
    bool wins;  // the second bonus game wins, else none does
    std::function<bool(KenoGame&)> reached;
    // The Back key is read in the step, after the frame's timers: there the bonus start comes
    // first and is counted.
    bool backAfterStart = false;
  } cases[] = {
      {"activated curtain closing", true,
       [&](KenoGame& g) { return curtainAt(g, g.world->first<BonusActivatedLeft>(), false); }},
      {"activated curtain holding", true,
       [&](KenoGame& g) { return curtainAt(g, g.world->first<BonusActivatedLeft>(), true); }},
      {"curtain gone, bonus about to start", true,
       [](KenoGame& g) { return g.world->exists<BonusText>() && g.g().bonusauto() == 0; }, true},
      {"first bonus game", true, [](KenoGame& g) { return g.g().bonusauto() == 1; }},
      {"the pause after a bonus win", true, [](KenoGame& g) { return g.g().spins == 2; }},
      {"won curtain closing", true,
       [&](KenoGame& g) { return curtainAt(g, g.world->first<BonusWinLeft>(), false); }},
      {"won curtain holding", true, [](KenoGame& g) { return g.g().bigbonus() == 1; }},
      {"lost curtain closing", false,
       [&](KenoGame& g) { return curtainAt(g, g.world->first<BonusLoseLeft>(), false); }},
      {"lost curtain holding", false,
       [&](KenoGame& g) { return curtainAt(g, g.world->first<BonusLoseLeft>(), true); }},
  };
  for (auto& c : cases) {
    for (bool home : {false, true}) {
      SCOPED_TRACE(std::string(c.phase) + (home ? ", HomeButton" : ", Back key"));
      KenoGame game;
      trigger(game, 5, 3, 1);
      queueBonus(game, {0, c.wins ? 5 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
      game.until([&] { return c.reached(game); }, 20000);
      const Cents credit = game.g().credit;
      const std::int64_t bonuses = game.g().bonuses;
      game.platform->clearSounds();
      if (home) {
        game.tap("HomeButton");
      } else {
        game.back();
      }
      ASSERT_EQ(game.world->screen(), GameStart);
      EXPECT_EQ(game.played(MenuSelect), home ? 1 : 0);
      EXPECT_EQ(game.g().credit, credit);
      EXPECT_EQ(game.g().bonuses, bonuses + (!home && c.backAfterStart ? 1 : 0));
      game.tap("Go");
      EXPECT_EQ(game.g().bonusauto(), 0);
      EXPECT_EQ(game.g().spins, 0);
      EXPECT_EQ(game.g().bonuspaid, 0);
      EXPECT_EQ(game.g().bigbonus(), 0);
      EXPECT_FALSE(game.world->exists<CurtainHalf>());
      game.frames(400);
      EXPECT_EQ(game.g().ispicking(), 0);
    }
  }
}

TEST(Bonus, TheBetCannotChangeFromTheTriggerToTheEnd) {
  KenoGame game;
  trigger(game, 5, 3, 2);
  queueBonus(game, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // 2 x 225 x 2 = 900 credits
  auto* left = game.world->first<BonusActivatedLeft>();
  ASSERT_NE(left, nullptr);
  // The bonus curtain's moment is after a game, crowns and all, yet the bet stays locked: the
  // presses reach the buttons through the curtain and are refused.
  game.platform->clearSounds();
  for (bool closed : {false, true}) {
    game.until([&] { return (left->x == 0) == closed; }, 1000);
    game.tap("BetMax");
    game.tap("BetOne");
    EXPECT_EQ(game.g().bet, 2) << closed;
    EXPECT_EQ(game.world->findByName("BetOne")->frame, 1) << closed;
    EXPECT_EQ(game.world->findByName("BetMax")->frame, 1) << closed;
  }
  EXPECT_EQ(game.played(MenuSelect), 0);
  EXPECT_EQ(game.g().runthru(), 0);
  EXPECT_EQ(game.g().gameover(), 1);
  game.until([&] { return game.g().spins == 1; }, 20000);
  EXPECT_EQ(game.g().bonuspaid, 900);
  runToEnd(game);
  game.frames(1);
  EXPECT_EQ(game.world->findByName("BetMax")->frame, 0);  // the after-game rule again
  game.tap("BetMax");
  EXPECT_EQ(game.g().bet, 10);
}

TEST(Bonus, TheHudShowsTheRoundAndTheDoubledColumn) {
  KenoGame game;
  trigger(game, 5, 3, 2);
  queueBonus(game, std::vector<int>(12, 0));
  game.until([&] { return game.g().bonusauto() == 1; }, 1000);
  game.frames(1);
  auto text = [&](Point at) { return game.textAt(at.x, at.y); };
  EXPECT_EQ(text(hud::kMessage), "BONUS CREDITS WON = 0");
  EXPECT_EQ(text(hud::kPlays), "PLAYS: 0");
  EXPECT_EQ(text(hud::kPlaysLeft), "PLAYS LEFT: 12");
  EXPECT_EQ(text(hud::kBonusHint), "");
  EXPECT_EQ(text(hud::kLegendLast), "");
  EXPECT_EQ(text(hud::rowWin(0)), "12");
  EXPECT_EQ(text(hud::rowWin(1)), "92");
  EXPECT_EQ(text(hud::rowWin(2)), "900");
  runToEnd(game);
  game.frames(1);
  EXPECT_EQ(text(hud::kMessage), "CHANGE BET OR TOUCH START");
  EXPECT_EQ(text(hud::kLegendLast), "LAST");
  EXPECT_NE(text(hud::kBonusHint), "");
  EXPECT_EQ(text(hud::rowWin(0)), "6");
}

TEST(Bonus, TheHorrorThemeBringsTheMonsterAndItsOwnCurtains) {
  KenoGame game(3, "[prefs]\ntheme=2\n", true);
  trigger(game, 3, 2, 1);
  EXPECT_EQ(game.world->first<BonusActivatedLeft>()->sprite, sBALhorror);
  EXPECT_EQ(game.world->first<Crown>()->sprite, sAlien);
  queueBonus(game, std::vector<int>(12, 0));
  game.until([&] { return game.g().bonusauto() == 1; }, 1000);
  Monster* m = game.world->first<Monster>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 135);
  EXPECT_EQ(m->y, 395);
  game.until([&] { return game.world->exists<BonusLoseLeft>(); }, 20000);
  EXPECT_EQ(game.world->first<BonusLoseRight>()->sprite, sBLRhorror);
  EXPECT_TRUE(game.world->exists<Monster>());
  runToEnd(game);
  EXPECT_FALSE(game.world->exists<Monster>());
}

}  // namespace
}  // namespace vk
