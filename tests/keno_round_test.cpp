// A keno round on the game screen: marking, betting, the stake, the draw, settlement and the HUD.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board.h"
#include "game/paytable.h"
#include "game/wager.h"
#include "keno_fixture.h"
#include "screens/game_screen.h"
#include "screens/hud_layout.h"
#include "state/save_file.h"

namespace vk {
namespace {

using test::KenoGame;

TEST(Board, ReferencePoints) {
  struct Case {
    int k;
    double x, y;
  } cases[] = {{1, 304, 120},  {10, 889, 120}, {40, 889, 270},
               {41, 304, 360}, {80, 889, 510}, {55, 564, 410}};
  for (auto c : cases) {
    EXPECT_EQ(boardPoint(c.k).x, c.x) << c.k;
    EXPECT_EQ(boardPoint(c.k).y, c.y) << c.k;
  }
}

TEST(Board, MarkingNeedsABetAndStopsAtTen) {
  KenoGame game;
  game.mark({5});
  EXPECT_EQ(game.g().n[5], Unmarked);
  EXPECT_EQ(game.played(MenuSelect), 0);
  game.frames(1);
  EXPECT_EQ(game.world->findByName("Erase")->frame, 1);

  game.bet(1);
  game.markFirst(10);
  EXPECT_EQ(game.g().numberspicked, 10);
  game.frames(1);
  EXPECT_EQ(game.world->findByName("Erase")->frame, 0);
  game.platform->clearSounds();
  game.mark({50});  // an eleventh spot sounds and changes nothing
  EXPECT_EQ(game.played(MenuSelect), 1);
  EXPECT_EQ(game.g().n[50], Unmarked);
  EXPECT_EQ(game.g().numberspicked, 10);
  game.mark({3});
  EXPECT_EQ(game.g().n[3], Unmarked);
  EXPECT_EQ(game.g().numberspicked, 9);
  game.tap("Erase");
  EXPECT_EQ(game.g().numberspicked, 0);
  for (int k = 1; k <= 80; ++k) {
    EXPECT_EQ(game.g().n[k], Unmarked);
  }
}

TEST(Wager, BetButtonsOnTheFirstVisit) {
  KenoGame game;
  for (int i = 0; i < 11; ++i) game.tap("BetOne");
  EXPECT_EQ(game.g().bet, 10);
  EXPECT_EQ(game.played(MenuSelect), 10);  // the eleventh press is silent
  game.frames(1);
  EXPECT_EQ(game.world->findByName("BetOne")->frame, 1);
  EXPECT_EQ(game.world->findByName("BetMax")->frame, 1);
  KenoGame other;
  other.tap("BetMax");
  EXPECT_EQ(other.g().bet, 10);
}

TEST(Wager, TheFirstBetPressAfterAGameReentersTheBet) {
  KenoGame game;
  game.bet(7);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(0, false));
  EXPECT_EQ(game.g().gameover, 1);
  game.frames(1);
  EXPECT_EQ(game.world->findByName("BetOne")->frame, 0);
  game.mark({20});  // the finished board is locked
  EXPECT_EQ(game.g().n[20], Unmarked);
  game.tap("BetOne");
  EXPECT_EQ(game.g().bet, 1);
  EXPECT_EQ(game.g().gameover, 0);
  EXPECT_EQ(game.g().runthru, 1);
  game.tap("BetOne");
  EXPECT_EQ(game.g().bet, 2);
  // The board of the finished game is edited directly: a Drawn cell marks, a Hit cell unmarks.
  game.mark({61});
  EXPECT_EQ(game.g().n[61], Marked);
  EXPECT_EQ(game.g().numberspicked, 4);
  game.tap("BetMax");
  EXPECT_EQ(game.g().bet, 10);
  game.tap("Erase");  // erase now clears the board and both crowns
  EXPECT_FALSE(game.world->exists<Crown>());
  EXPECT_EQ(game.g().numberspicked, 0);
}

TEST(Wager, StartRightAfterAGameReplaysTheSameSpotsAndBet) {
  KenoGame game;
  game.bet(4);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(2, false));
  const Cents before = game.g().credit;
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");
  EXPECT_FALSE(game.world->exists<Crown>());
  EXPECT_EQ(game.g().hit, 0);
  EXPECT_EQ(game.g().paid, 0);
  EXPECT_EQ(game.g().n[1], Marked);
  EXPECT_EQ(game.g().n[61], Unmarked);
  EXPECT_EQ(game.g().credit, before - 4);
  EXPECT_EQ(game.g().numberspicked, 5);
}

TEST(Wager, StakeAndTopUp) {
  struct Case {
    const char* credit;
    Cents after;
    std::int64_t credits;
  } cases[] = {{"10", 750, 30}, {"9.99", 10749, 430}, {"0", 9750, 390}};
  for (auto c : cases) {
    KenoGame game(3, std::string("[prefs]\ndenom=25\n[fakemoney]\ncredit=") + c.credit + "\n",
                  true);
    game.tap("BetMax");
    game.markFirst(3);
    game.queue(KenoGame::drawFor(0, false));
    game.tap("StartRoll");
    EXPECT_EQ(game.g().credit, c.after) << c.credit;
    EXPECT_EQ(game.g().credits, c.credits) << c.credit;
    EXPECT_DOUBLE_EQ(game.saved("fakemoney", "credit"), c.after / 100.0);
    EXPECT_EQ(game.g().session, 250);
  }
}

TEST(Wager, BalanceInCredits) {
  struct Case {
    Cents credit, denom2;
    std::int64_t credits;
  } cases[] = {{1235, 5, 247}, {1235, 25, 49}, {10005, 10, 1001}, {10015, 10, 1002},
               {999, 1, 999},  {-5, 10, 0},    {-6, 10, -1}};
  for (auto c : cases) EXPECT_EQ(creditsOf(c.credit, c.denom2), c.credits) << c.credit;
}

TEST(Wager, TheToggleShowsDollarsAndIsRefusedDuringAGame) {
  KenoGame game(3, "[fakemoney]\ncredit=12.35\n", true);
  game.frames(1);
  EXPECT_EQ(game.textAt(hud::kCreditValue.x, hud::kCreditValue.y), "1235");
  game.tap("OpenButtonLong");
  EXPECT_EQ(game.textAt(hud::kCreditValue.x, hud::kCreditValue.y), "$12.35");
  game.bet(1);
  game.markFirst(3);
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");
  game.tap("OpenButtonLong");
  EXPECT_EQ(game.g().showcredits, 2);
}

TEST(Draw, StartIsRefusedSilentlyUnlessABetAndThreeSpots) {
  KenoGame game;
  game.tap("StartRoll");
  game.bet(1);
  game.mark({1, 2});
  game.platform->clearSounds();
  game.tap("StartRoll");
  EXPECT_EQ(game.g().ispicking, 0);
  EXPECT_EQ(game.played(MenuSelect), 0);
  game.mark({3});
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");
  EXPECT_EQ(game.g().ispicking, 1);
  game.platform->clearSounds();
  game.tap("StartRoll");  // while the draw runs
  game.tap("SpeedPick");
  EXPECT_EQ(game.played(MenuSelect), 0);
  EXPECT_EQ(game.g().speedpick, 3);
}

TEST(Draw, BallsComeAtTheChosenSpeed) {
  struct Case {
    int speed, interval;
  } cases[] = {{1, 45}, {2, 30}, {3, 12}};
  for (auto c : cases) {
    KenoGame game(c.speed);
    game.bet(1);
    game.markFirst(3);
    game.queue(KenoGame::drawFor(2, false));
    game.tap("StartRoll");  // pressed in this frame
    game.platform->clearSounds();
    game.frames(c.interval - 1);
    EXPECT_EQ(game.g().z[1], 0) << c.speed;
    game.frames(1);
    EXPECT_EQ(game.g().z[1], 1) << c.speed;
    EXPECT_EQ(game.played(Ding), 1);
    game.frames(19 * c.interval);
    EXPECT_EQ(game.g().z[20], 78);
    EXPECT_EQ(game.played(Ding) + game.played(Dong), 20);
    game.frames(c.interval);  // the closing tick: no ball, no sound
    EXPECT_EQ(game.g().gameover, 1);
    EXPECT_EQ(game.g().ispicking, 1);
    EXPECT_EQ(game.played(Ding) + game.played(Dong), 20);
    game.frames(1);  // settled one frame later
    EXPECT_EQ(game.g().ispicking, 0);
    EXPECT_EQ(game.world->count<Crown>(), 2);
  }
}

TEST(Draw, ARepeatedNumberIsRetriedOneFrameLaterSilently) {
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  std::vector<int> balls = KenoGame::drawFor(1, false);
  balls.insert(balls.begin() + 1, 1);  // ball 2 first repeats ball 1
  game.queue(balls);
  game.tap("StartRoll");
  game.frames(12);
  game.platform->clearSounds();
  game.frames(12);  // the repeat: nothing yet
  EXPECT_EQ(game.g().z[2], 0);
  EXPECT_EQ(game.g().marked, 1);
  EXPECT_EQ(game.played(Ding) + game.played(Dong), 0);
  game.frames(1);
  EXPECT_EQ(game.g().z[2], 61);
  EXPECT_EQ(game.played(Dong), 1);
  game.until([&] { return game.g().ispicking == 0; });
  int drawnCells = 0, hitCells = 0;
  for (int k = 1; k <= 80; ++k) {
    drawnCells += game.g().n[k] == Hit || game.g().n[k] == Drawn;
    hitCells += game.g().n[k] == Hit;
  }
  EXPECT_EQ(drawnCells, 20);
  EXPECT_EQ(hitCells, game.g().hit);
  EXPECT_EQ(game.g().hit, 1);
}

TEST(Draw, SpeedStepsBetweenGamesAndIsSavedAtOnce) {
  KenoGame game(1);
  for (int expected : {2, 3, 1, 2}) {
    game.tap("SpeedPick");
    EXPECT_EQ(game.g().speedpick, expected);
    EXPECT_EQ(game.saved("prefs", "speedpick"), expected);
    EXPECT_EQ(game.world->findByName("SpeedPick")->frame, expected - 1);
  }
}

// Settlement: spots 1..S marked, bet and denomination as given.
struct Outcome {
  int spots, hits;
  bool lastHits;
  std::int64_t bet;
  std::int64_t paid;
  Sound sound;
  bool bonus;
};

TEST(Settlement, PaysByThePaytableAndKeepsEveryStatistic) {
  const Outcome cases[] = {
      {10, 0, false, 1, 0, Lose, false},      {10, 3, true, 1, 0, Lose, false},
      {10, 4, false, 2, 2, Win, false},       {10, 9, false, 1, 1000, WinJackpot, false},
      {10, 8, false, 1, 160, Win, false},     {5, 5, false, 1, 225, Win, false},
      {4, 2, true, 3, 3, Win, true},          {3, 1, true, 1, 0, Lose, false},
      {7, 3, false, 5, 5, Win, false},        {9, 9, false, 1, 1000, WinJackpot, false},
      {6, 6, true, 1, 390, WinJackpot, true},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spots << " spots, " << c.hits << " hits");
    KenoGame game(3, "[prefs]\ndenom=5\n[fakemoney]\ncredit=50\n", true);
    game.bet(static_cast<int>(c.bet));
    game.markFirst(c.spots);
    game.platform->clearSounds();
    game.playDraw(KenoGame::drawFor(c.hits, c.lastHits));
    const GameState& g = game.g();
    const Cents stake = c.bet * 5, won = c.paid * 5;
    EXPECT_EQ(g.paid, c.paid);
    EXPECT_EQ(game.played(c.sound), 1);
    EXPECT_EQ(game.world->exists<BonusActivatedLeft>(), c.bonus);
    EXPECT_EQ(game.played(DoorCreak), c.bonus ? 1 : 0);
    EXPECT_EQ(g.credit, 5000 - stake + won);
    EXPECT_EQ(g.ispicking, c.bonus ? 1 : 0);
    const bool won1 = c.paid > 0;
    EXPECT_EQ(g.wins, won1 ? 1 : 0);
    EXPECT_EQ(g.losses, won1 ? 0 : 1);
    EXPECT_EQ(g.zerohits, c.hits == 0 ? 1 : 0);
    EXPECT_EQ(g.overall, won - stake);
    EXPECT_EQ(spotNet(const_cast<GameState&>(g), c.spots), won - stake);
    EXPECT_EQ(g.bestwin, won);
    const bool ten = c.spots == 10;
    EXPECT_EQ(g.ball10games, ten ? 1 : 0);
    EXPECT_EQ(g.ball10h0, ten && !won1 ? 1 : 0);
    for (int h = 4; h <= 10; ++h)
      EXPECT_EQ(tenSpotHits(const_cast<GameState&>(g), h), ten && won1 && h == c.hits ? 1 : 0);
    // The save file holds what the settlement changed.
    EXPECT_DOUBLE_EQ(game.saved("fakemoney", "overall"), (won - stake) / 100.0);
    EXPECT_DOUBLE_EQ(game.saved("stats", ("ball" + std::to_string(c.spots)).c_str()),
                     (won - stake) / 100.0);
    if (won1) {
      EXPECT_DOUBLE_EQ(game.saved("fakemoney", "credit"), g.credit / 100.0);
      EXPECT_EQ(game.saved("fakemoney", "wins"), 1);
      EXPECT_DOUBLE_EQ(game.saved("fakemoney", "bestwin"), won / 100.0);
      EXPECT_TRUE(std::isnan(game.saved("fakemoney", "losses")));
    } else {
      EXPECT_EQ(game.saved("fakemoney", "losses"), 1);
      EXPECT_EQ(game.saved("fakemoney", "zerohits"), c.hits == 0 ? 1 : 0);
      EXPECT_TRUE(std::isnan(game.saved("fakemoney", "wins")));
    }
    EXPECT_EQ(std::isnan(game.saved("stats", "ball10games")), !ten);
    if (ten) {
      EXPECT_EQ(game.saved("stats", "ball10games"), 1);
      EXPECT_EQ(std::isnan(game.saved("stats", "ball10h9")), !won1);
      EXPECT_EQ(std::isnan(game.saved("stats", "ball10h0")), won1);
    }
    if (!c.bonus) {
      for (int k = 1; k <= 20; ++k) EXPECT_EQ(g.z[k], 0);
    }
  }
}

TEST(Settlement, BestWinIsThePayoutInDollarsBeforeTheStake) {
  KenoGame game(3, "[fakemoney]\nbestwin=2.24\ncredit=20\n", true);
  game.bet(1);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(5, false));
  EXPECT_EQ(game.g().bestwin, 225);
  EXPECT_EQ(game.g().overall, 224);
}

TEST(Settlement, CrownsOnTheLegendAndOnTheLastNumber) {
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  std::vector<int> balls = KenoGame::drawFor(0, false);
  balls.back() = 47;
  game.playDraw(balls);
  std::vector<std::pair<double, double>> at;
  game.world->each<Crown>([&](Crown& c) { at.emplace_back(c.x, c.y); });
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], std::make_pair(94.0, 395.0));
  EXPECT_EQ(at[1], std::make_pair(694.0, 360.0));
  EXPECT_EQ(game.g().last, 47);
}

TEST(Settlement, APressOnTheLastNumbersCrownReachesTheCellUnderIt) {
  struct Case {
    const char* save;
    int last;  // the last ball: 3 is a marked spot (Hit), 47 is not (Drawn)
    int cellAfter;
  } cases[] = {{"", 47, Marked}, {"", 3, Unmarked}, {"[prefs]\ntheme=2\n", 47, Marked}};
  for (auto c : cases) {
    SCOPED_TRACE(std::string(c.save[0] ? "Horror" : "Classic") + ", last ball " +
                 std::to_string(c.last));
    KenoGame game(3, c.save, !std::string(c.save).empty());
    game.bet(1);
    game.markFirst(3);
    std::vector<int> balls = KenoGame::drawFor(0, false);  // one hit at most: no win, no bonus
    balls.back() = c.last;
    game.playDraw(balls);
    ASSERT_EQ(game.g().ispicking, 0);
    game.tap("BetOne");  // the after-game bet press unlocks the board
    Box crown{}, cell{};
    game.world->each<Crown>([&](Crown& k) {
      if (k.x != kLegendCrownX) {
        ASSERT_TRUE(k.box(crown));
      }
    });
    ASSERT_TRUE(game.world->findByName("Normal" + std::to_string(c.last))->box(cell));
    const double x = (std::max(crown.left, cell.left) + std::min(crown.right, cell.right)) / 2;
    const double y = (std::max(crown.top, cell.top) + std::min(crown.bottom, cell.bottom)) / 2;
    ASSERT_TRUE(x > crown.left && x < crown.right && y > crown.top && y < crown.bottom);
    game.world->press(x, y);
    game.frames(1);
    EXPECT_EQ(game.g().n[static_cast<size_t>(c.last)], c.cellAfter);
  }
}

TEST(Settlement, AThreeCreditWinAtOneCent) {
  KenoGame game(3, "[fakemoney]\ncredit=20\n", true);
  game.bet(1);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(2, false));
  EXPECT_EQ(game.g().credit, 2000 - 1 + 3);
  EXPECT_EQ(game.g().overall, 2);
}

TEST(QuickPick, PlacesOnePickPerFrameAndFinishesTheFrameAfter) {
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  game.random.pushNumbers({10, 10, 20, 30});  // the second pick repeats the first
  game.tap("QuickPick");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(game.g().n[k], Unmarked);
  game.frames(1);
  EXPECT_EQ(game.g().n[10], Marked);
  game.frames(1);  // the repeat: retried next frame
  EXPECT_EQ(game.g().shuffleup, 1);
  game.frames(2);
  EXPECT_EQ(game.g().n[30], Marked);
  EXPECT_EQ(game.g().shuffleup, 3);
  EXPECT_EQ(game.g().z[3], 30);
  game.frames(1);
  EXPECT_EQ(game.g().shuffleup, 0);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(game.g().z[k], 0);
  EXPECT_EQ(game.g().numberspicked, 3);
  EXPECT_EQ(game.played(MenuSelect), 5);  // bet, three marks, the quick pick: picks are silent
}

TEST(QuickPick, WhileItRunsOtherBoardControlsRefusePresses) {
  KenoGame game;
  game.bet(1);
  game.markFirst(5);
  game.random.pushNumbers({11, 12, 13, 14, 15});
  game.tap("QuickPick");
  game.platform->clearSounds();
  game.tap("StartRoll");
  game.tap("Normal40");
  game.tap("Erase");
  game.tap("QuickPick");
  EXPECT_EQ(game.played(MenuSelect), 0);
  EXPECT_EQ(game.g().ispicking, 0);
  game.frames(2);
  int marked = 0;
  for (int k = 1; k <= 80; ++k) marked += game.g().n[k] == Marked;
  EXPECT_EQ(marked, 5);
  EXPECT_EQ(game.g().numberspicked, 5);
  for (int k = 11; k <= 15; ++k) EXPECT_EQ(game.g().n[k], Marked);
}

TEST(QuickPick, RefusedWithoutABetThreeSpotsOrAfterAGame) {
  KenoGame game;
  game.tap("QuickPick");
  game.bet(1);
  game.markFirst(2);
  game.tap("QuickPick");
  EXPECT_EQ(game.g().n[1], Marked);
  game.markFirst(0);
  game.mark({3});
  game.playDraw(KenoGame::drawFor(0, false));
  game.platform->clearSounds();
  game.tap("QuickPick");  // a finished game is on show
  EXPECT_EQ(game.played(MenuSelect), 0);
  game.tap("BetOne");
  game.random.pushNumbers({1, 2, 3});
  game.tap("QuickPick");  // after the bet press it works, and the crowns go
  EXPECT_FALSE(game.world->exists<Crown>());
  game.frames(4);
  // The picks may be numbers just drawn: the next game can draw them from its first ball.
  game.playDraw(KenoGame::drawFor(3, false));
  EXPECT_EQ(game.g().hit, 3);
}

// The HUD in each phase: message line, hint, legend.
TEST(Hud, FollowsThePhasesOfPlay) {
  KenoGame game;
  auto text = [&](Point at) { return game.textAt(at.x, at.y); };
  game.frames(1);
  EXPECT_EQ(text(hud::kMessage), "MAKE BET - MARK SPOTS AND TOUCH START");
  EXPECT_EQ(text(hud::kBonusHint),
            "FREE PLAY BONUS#Starts When Last#Number Hits A#Marked Spot In A#Winning Game.");
  EXPECT_EQ(text(hud::kDenomination), "1\u00a2");
  EXPECT_EQ(text(hud::kHitsHeader), "HITS");
  EXPECT_EQ(text(hud::kWinHeader), "WIN");
  EXPECT_EQ(text(hud::rowHits(0)), "");  // fewer than three spots: headers alone
  EXPECT_EQ(text(hud::kLegendLast), "");
  for (auto [label, at] : {std::pair{"BET", hud::kBetLabel},
                           {"PAID", hud::kPaidLabel},
                           {"CREDIT", hud::kCreditLabel},
                           {"MARKED", hud::kMarkedLabel},
                           {"HIT", hud::kHitLabel}}) {
    const DrawnText* t = game.platform->textAt(at.x, at.y);
    ASSERT_NE(t, nullptr) << label;
    EXPECT_EQ(t->text, label);
    EXPECT_EQ(t->font, 2);
    EXPECT_EQ(t->align, Align::Left);
  }
  game.markFirst(5);  // bet 0: nothing marks, every win reads 0
  game.bet(2);
  game.markFirst(5);
  EXPECT_EQ(text(hud::rowHits(0)), "3");
  EXPECT_EQ(text(hud::rowWin(0)), "6");
  EXPECT_EQ(text(hud::rowWin(1)), "46");
  EXPECT_EQ(text(hud::rowWin(2)), "450");
  EXPECT_EQ(text(hud::rowWin(3)), "");
  EXPECT_EQ(text(hud::kMarkedValue), "5");
  EXPECT_EQ(text(hud::kBetValue), "2");
  game.queue(KenoGame::drawFor(3, false));
  game.tap("StartRoll");
  EXPECT_EQ(text(hud::kMessage), "");  // drawing: no prompt
  game.until([&] { return game.g().ispicking == 0; });
  game.frames(1);
  EXPECT_EQ(text(hud::kMessage), "CHANGE BET OR TOUCH START");
  EXPECT_EQ(text(hud::kLegendLast), "LAST");
  EXPECT_EQ(text(hud::kLegendNumber), "NUMBER");
  EXPECT_EQ(game.platform->textAt(hud::kLegendLast.x, hud::kLegendLast.y)->color,
            (Color{255, 90, 90}));
  EXPECT_EQ(text(hud::kPaidValue), "6");
  EXPECT_EQ(text(hud::kHitValue), "3");
  game.tap("BetOne");  // the legend goes with gameover
  EXPECT_EQ(text(hud::kLegendLast), "");
  EXPECT_EQ(text(hud::kMessage), "CHANGE BET OR TOUCH START");
}

TEST(GameScreen, LeavingInTheMiddleOfADrawAbandonsItAndTheNextVisitStartsClean) {
  for (bool byHome : {true, false}) {
    KenoGame game;
    game.bet(3);
    game.markFirst(4);
    game.queue(KenoGame::drawFor(2, false));
    game.tap("StartRoll");
    game.frames(60);
    const Cents afterStake = game.g().credit;
    game.platform->clearSounds();
    if (byHome) {
      game.tap("HomeButton");
    } else {
      game.back();
    }
    EXPECT_EQ(game.played(MenuSelect), byHome ? 1 : 0);
    EXPECT_EQ(game.world->screen(), GameStart);
    for (auto v : {game.g().hit, game.g().bet, game.g().paid, game.g().gameover}) EXPECT_EQ(v, 0);
    game.tap("Go");
    const GameState& g = game.g();
    EXPECT_EQ(g.ispicking, 0);
    EXPECT_EQ(g.marked, 0);
    EXPECT_EQ(g.numberspicked, 0);
    for (int k = 1; k <= 80; ++k) EXPECT_EQ(g.n[k], Unmarked);
    EXPECT_EQ(g.credit, afterStake);
    EXPECT_EQ(game.saved("fakemoney", "credit"), afterStake / 100.0);
    EXPECT_EQ(g.wins + g.losses, 0);
    game.bet(1);
    game.markFirst(3);
    game.playDraw(KenoGame::drawFor(0, false));
    int drawn = 0;
    for (int k = 1; k <= 80; ++k) drawn += g.n[k] == Drawn || g.n[k] == Hit;
    EXPECT_EQ(drawn, 20);
  }
}

TEST(GameScreen, EachVisitShowsTheBalanceInCreditsOfTheCurrentDenomination) {
  KenoGame game(3, "[prefs]\ndenom=10\n[fakemoney]\ncredit=100.05\n", true);
  game.tap("OpenButtonLong");
  game.back();
  game.tap("Go");
  EXPECT_EQ(game.g().showcredits, 1);
  EXPECT_EQ(game.g().credits, 1001);
  EXPECT_EQ(game.g().denom2, 10);
  game.frames(1);
  EXPECT_EQ(game.textAt(hud::kDenomination.x, hud::kDenomination.y), "10\u00a2");
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

TEST(GameScreen, TheHorrorThemeDressesTheScreenAndItsDecorationsLetPressesThrough) {
  KenoGame horror(3, "[prefs]\ntheme=2\n", true);
  EXPECT_EQ(horror.world->background(), sGameHorror);
  EXPECT_EQ(horror.world->first<PayoutBox>()->sprite, sPayoutBoxHorror);
  std::vector<std::pair<double, double>> candles;
  horror.world->each<Candles>([&](Candles& c) { candles.emplace_back(c.x, c.y); });
  EXPECT_EQ(candles, (std::vector<std::pair<double, double>>{{0, 0}, {200, 0}}));
  Spider* spider = horror.world->first<Spider>();
  ASSERT_NE(spider, nullptr);
  EXPECT_EQ(spider->x, 545);
  EXPECT_EQ(spider->y, 90);
  horror.bet(1);
  horror.mark({5, 15});  // under the spider's image
  EXPECT_EQ(horror.g().numberspicked, 2);

  KenoGame classic;
  EXPECT_EQ(classic.world->background(), sGameClassic);
  EXPECT_EQ(classic.world->first<PayoutBox>()->sprite, sPayoutBox);
  EXPECT_FALSE(classic.world->exists<Candles>());
  EXPECT_FALSE(classic.world->exists<Spider>());
}

}  // namespace
}  // namespace vk
