// The game's lights: the lit paytable row, the three sizes of win celebration, START's looks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/celebration.h"
#include "game/paytable.h"
#include "game/round.h"
#include "keno_fixture.h"
#include "presentation/catalogue.h"
#include "screens/hud_layout.h"
#include "screens/paytable_light.h"

namespace vk {
namespace {

using test::KenoGame;

// The boxes of the images of these kinds that the last frame drew.
std::vector<Box> drawnBoxes(const KenoGame& game, std::initializer_list<SpriteId> kinds) {
  std::vector<Box> out;
  for (const DrawnSprite& d : game.platform->sprites) {
    if (std::find(kinds.begin(), kinds.end(), d.sprite) == kinds.end()) continue;
    const SpriteInfo& s = catalogue().sprites[static_cast<size_t>(d.sprite)];
    out.push_back(
        {d.x - s.originX, d.y - s.originY, d.x - s.originX + s.width, d.y - s.originY + s.height});
  }
  return out;
}

TEST(LitRow, FollowsTheHitCountThroughADraw) {
  for (int theme : {1, 2}) {
    SCOPED_TRACE(theme);
    KenoGame game(3, "[prefs]\ntheme=" + std::to_string(theme) + "\n", true);
    game.bet(1);
    game.markFirst(8);  // 8 spots: rows for 4 to 8 hits
    EXPECT_EQ(litPaytableRow(game.g()), 0);
    game.queue(KenoGame::drawFor(6, false));
    game.tap("StartRoll");
    int litFrames = 0;
    game.until([&] {
      const GameState& g = game.g();
      const int expected = g.hit >= 4 ? static_cast<int>(g.hit) - 3 : 0;
      EXPECT_EQ(litPaytableRow(g), expected) << "hit " << g.hit;
      const std::vector<Box> bars = drawnBoxes(game, {sPaytableLit, sPaytableLitHorror});
      EXPECT_EQ(bars.size(), expected > 0 ? 1u : 0u);
      if (!bars.empty()) {
        ++litFrames;
        const SpriteId want = theme == 2 ? sPaytableLitHorror : sPaytableLit;
        EXPECT_EQ(drawnBoxes(game, {want}).size(), 1u);
        // The bar stands under the row whose hit count it lights.
        const Point row = hud::rowHits(expected - 1);
        const double rowTop = row.y;
        EXPECT_EQ(game.textAt(row.x, rowTop), std::to_string(g.hit));
        EXPECT_LE(bars[0].top, rowTop);
        EXPECT_GT(bars[0].bottom, rowTop + 18);
      }
      game.frames();
      return game.g().ispicking() == 0;
    });
    EXPECT_GT(litFrames, 0);
    // After the draw the result's row stays lit, until the next game starts.
    game.frames(30);
    EXPECT_EQ(litPaytableRow(game.g()), 3);
    EXPECT_EQ(drawnBoxes(game, {sPaytableLit, sPaytableLitHorror}).size(), 1u);
    game.queue(KenoGame::drawFor(0, false));
    game.tap("StartRoll");
    EXPECT_TRUE(drawnBoxes(game, {sPaytableLit, sPaytableLitHorror}).empty());
  }
}

TEST(LitRow, NoRowWithoutADrawOrBelowTheLeastWinningCount) {
  GameState g;
  g.numberspicked = 5;  // least winning: 3
  g.hit = 3;
  EXPECT_EQ(litPaytableRow(g), 0);                  // no draw running, no result standing
  RoundTable::advance(g.round, RoundEvent::Start);  // ispicking
  EXPECT_EQ(litPaytableRow(g), 1);
  g.hit = 2;
  EXPECT_EQ(litPaytableRow(g), 0);
  g.hit = 5;
  RoundTable::advance(g.round, RoundEvent::LastBall);
  RoundTable::advance(g.round, RoundEvent::EndOfGame);  // gameover, no longer ispicking
  EXPECT_EQ(litPaytableRow(g), 3);
  g.numberspicked = 2;  // the column has no rows
  g.hit = 2;
  EXPECT_EQ(litPaytableRow(g), 0);
}

TEST(LitRow, LightsTheBonusGamesToo) {
  KenoGame game;
  game.bet(1);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(3, true));  // wins on its last ball: the bonus comes
  ASSERT_TRUE(game.world->exists<CurtainHalf>());
  for (int i = 0; i < 12; ++i) game.queue(KenoGame::drawFor(i % 2 ? 4 : 1, false));
  bool litInBonus = false;
  game.until(
      [&] {
        if (game.g().bonusauto() == 1 && game.g().hit >= 3) {
          EXPECT_EQ(litPaytableRow(game.g()), static_cast<int>(game.g().hit) - 2);
          litInBonus = true;
        }
        return game.g().ispicking() == 0;
      },
      20000);
  EXPECT_TRUE(litInBonus);
}

TEST(WinShow, SizeFollowsTheWin) {
  struct Case {
    int spots, hits;
    bool bonus;
    WinSize size;
  } const kCases[] = {
      {3, 2, false, WinSize::Small},    {4, 2, false, WinSize::Small},  // the stake back
      {10, 7, false, WinSize::Small},   {9, 7, false, WinSize::Big},    // 100 x the bet
      {5, 5, false, WinSize::Big},      {10, 8, false, WinSize::Big},
      {7, 6, false, WinSize::Small},    {7, 6, true, WinSize::Big},  // 97 x, doubled
      {6, 6, false, WinSize::Jackpot},  {10, 9, false, WinSize::Jackpot},
      {10, 10, true, WinSize::Jackpot},
  };
  for (const Case& c : kCases) {
    const long long bet = 3;
    EXPECT_EQ(winSize(c.spots, c.hits, Paytable::payout(c.spots, c.hits, bet, c.bonus), bet),
              c.size)
        << c.spots << " spots, " << c.hits << " hits" << (c.bonus ? " (bonus)" : "");
  }
}

// The amount the banner (or the jackpot's screen) shows this frame, or -1 when none is drawn.
long long shownAmount(const KenoGame& game, Font font) {
  for (const DrawnText& t : game.platform->texts)
    if (t.font == static_cast<int>(font) &&
        t.text.find_first_not_of("0123456789") == std::string::npos)
      return std::stoll(t.text);
  return -1;
}

TEST(WinShow, EachSizeHasItsOwnMomentAndTimesNothing) {
  struct Case {
    int spots, hits;
    WinSize size;
    int bannerFrame;  // in the Classic set; Horror's are six on
    bool wholeScreen;
  } const kCases[] = {{5, 3, WinSize::Small, 0, false},
                      {5, 5, WinSize::Big, 2, false},
                      {10, 9, WinSize::Jackpot, 4, true}};
  for (int theme : {1, 2})
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(c.hits) + " hits, theme " + std::to_string(theme));
      KenoGame game(3, "[prefs]\ntheme=" + std::to_string(theme) + "\n", true);
      game.bet(2);
      game.markFirst(c.spots);
      game.playDraw(KenoGame::drawFor(c.hits, false));
      // The frame of the settlement: the controls are back at once and the show has begun.
      EXPECT_EQ(game.g().ispicking(), 0);
      WinShow* show = game.world->first<WinShow>();
      ASSERT_NE(show, nullptr);
      EXPECT_EQ(show->size(), c.size);
      EXPECT_FALSE(show->pressable);
      EXPECT_TRUE(game.world->first<StartRoll>()->acceptsPress());
      // The amount counts up from nothing to the pay, never back, large on the whole screen for a
      // jackpot's first seconds and on the banner over the game's name otherwise.
      const long long paid = game.g().paid;
      long long last = -1;
      bool screen = false, banner = false;
      for (int f = 0; f < 300 && game.world->exists<WinShow>(); ++f) {
        game.frames();
        const bool onScreen = !drawnBoxes(game, {sJackpotScreen}).empty();
        const std::vector<Box> banners = drawnBoxes(game, {sWinBanner});
        EXPECT_FALSE(onScreen && !banners.empty());
        const long long shown = shownAmount(game, onScreen ? Font::BonusTotal : Font::Title);
        if (!onScreen && banners.empty()) break;  // the show's last frame is over
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, paid);
        last = shown;
        screen |= onScreen;
        if (!banners.empty()) {
          EXPECT_FALSE(c.wholeScreen && !screen) << "a jackpot takes the screen first";
          banner = true;
          for (const DrawnSprite& d : game.platform->sprites)
            if (d.sprite == sWinBanner) {
              EXPECT_EQ(d.frame / 2 * 2, c.bannerFrame + (theme == 2 ? 6 : 0));
            }
        }
        // Four strips of light round every hit cell, the board's own result under them.
        EXPECT_EQ(drawnBoxes(game, {sWinGlowH, sWinGlowV}).size(), 4u * c.hits);
      }
      EXPECT_EQ(last, paid) << "the count ends on the pay";
      EXPECT_EQ(screen, c.wholeScreen);
      EXPECT_TRUE(banner);
    }
}

TEST(WinShow, EndsAtOnceOnStartABetOrBackAndDelaysNothing) {
  struct Case {
    const char* what;
    std::function<void(KenoGame&)> act;
  } const kCases[] = {
      {"START",
       [](KenoGame& g) {
         g.queue(KenoGame::drawFor(0, false));
         g.tap("StartRoll");
       }},
      {"a bet, then the quick pick",
       [](KenoGame& g) {
         g.tap("BetOne");
         g.tap("QuickPick");
       }},
      {"Back", [](KenoGame& g) { g.back(); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    KenoGame game;
    game.bet(1);
    game.markFirst(10);
    game.playDraw(KenoGame::drawFor(9, false));  // a jackpot: the longest moment
    game.frames(10);
    ASSERT_FALSE(drawnBoxes(game, {sJackpotScreen}).empty());
    c.act(game);
    game.frames();
    EXPECT_FALSE(game.world->exists<WinShow>() || game.world->exists<WinBanner>());
    EXPECT_TRUE(drawnBoxes(game, {sJackpotScreen, sWinBanner, sWinGlowH}).empty());
  }
  // Left alone, a small win's moment is over in two and a half seconds.
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(2, false));
  game.frames(140);
  EXPECT_TRUE(game.world->exists<WinShow>());
  game.frames(12);
  EXPECT_FALSE(game.world->exists<WinShow>() || game.world->exists<WinBanner>());
}

TEST(WinShow, ALostGameHasNone) {
  KenoGame game;
  game.bet(1);
  game.markFirst(10);
  game.playDraw(KenoGame::drawFor(3, false));
  game.frames();
  EXPECT_FALSE(game.world->exists<WinShow>());
  EXPECT_TRUE(drawnBoxes(game, {sPaidFlash, sWinGlowH, sWinSpark}).empty());
}

TEST(WinShow, BonusGamesCelebrateWithoutTheBanner) {
  KenoGame game;
  game.bet(1);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(3, true));
  for (int i = 0; i < 12; ++i) game.queue(KenoGame::drawFor(5, false));  // 450 x: big wins
  int shows = 0;
  game.until(
      [&] {
        if (game.g().bonusauto() == 1 && game.world->exists<WinShow>()) {
          ++shows;
          EXPECT_EQ(game.world->first<WinShow>()->size(), WinSize::Big);
          EXPECT_TRUE(drawnBoxes(game, {sWinBanner}).empty());  // the bonus banner holds the header
        }
        return game.g().ispicking() == 0;
      },
      20000);
  EXPECT_GT(shows, 0);
}

TEST(Start, RestsWhileItCannotBePressedAndInvitesWhileItCan) {
  KenoGame game;
  StartRoll* start = game.world->first<StartRoll>();
  game.frames(30);
  EXPECT_EQ(static_cast<int>(start->frame), 0);
  game.bet(1);
  game.markFirst(3);
  bool seen[4] = {};
  for (int i = 0; i < 200; ++i) {
    game.frames();
    seen[static_cast<int>(start->frame)] = true;
  }
  EXPECT_FALSE(seen[0]);
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");
  game.frames();
  EXPECT_EQ(static_cast<int>(start->frame), 0);
}

}  // namespace
}  // namespace vk
