// The game screen: the HUD through the phases of play, leaving and coming back, the themes.
#include "screens/game_screen.h"

#include <gtest/gtest.h>

#include "game/wager.h"
#include "keno_fixture.h"
#include "presentation/catalogue.h"
#include "runtime/frames.h"
#include "screens/hud_layout.h"

namespace vk {
namespace {

using test::KenoGame;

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
    // A cut of the labels' font of their own: they stand on the figures' baseline.
    EXPECT_EQ(t->face, static_cast<int>(Font::MeterLabel));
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
  game.until([&] { return game.g().ispicking() == 0; });
  game.frames(1);
  EXPECT_EQ(text(hud::kMessage), "CHANGE BET OR TOUCH START");
  EXPECT_EQ(text(hud::kLegendLast), "LAST");
  EXPECT_EQ(text(hud::kLegendNumber), "NUMBER");
  EXPECT_EQ(game.platform->textAt(hud::kLegendLast.x, hud::kLegendLast.y)->color,
            (Color{255, 90, 90}));
  EXPECT_EQ(text(hud::kHitValue), "3");
  game.frames(secondsToFrames(1.2));  // the win's count into the meters
  EXPECT_EQ(text(hud::kPaidValue), "6");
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
    for (auto v : {game.g().hit, game.g().bet, game.g().paid, game.g().gameover()}) EXPECT_EQ(v, 0);
    game.tap("Go");
    const GameState& g = game.g();
    EXPECT_EQ(g.ispicking(), 0);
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
