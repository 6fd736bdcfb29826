// The game's lights: the lit paytable row, the three sizes of win celebration, START's looks.
#include <gtest/gtest.h>

#include "game/celebration.h"
#include "game/paytable.h"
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
      return game.g().ispicking == 0;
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
  EXPECT_EQ(litPaytableRow(g), 0);  // no draw running, no result standing
  g.ispicking = 1;
  EXPECT_EQ(litPaytableRow(g), 1);
  g.hit = 2;
  EXPECT_EQ(litPaytableRow(g), 0);
  g.hit = 5;
  g.ispicking = 0;
  g.gameover = 1;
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
        if (game.g().bonusauto == 1 && game.g().hit >= 3) {
          EXPECT_EQ(litPaytableRow(game.g()), static_cast<int>(game.g().hit) - 2);
          litInBonus = true;
        }
        return game.g().ispicking == 0;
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

TEST(WinShow, EachSizeLooksItsOwnAndTimesNothing) {
  struct Case {
    int spots, hits;
    WinSize size;
    bool banner;
  } const kCases[] = {
      {5, 3, WinSize::Small, false}, {5, 5, WinSize::Big, true}, {10, 9, WinSize::Jackpot, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.hits);
    KenoGame game;
    game.bet(2);
    game.markFirst(c.spots);
    game.playDraw(KenoGame::drawFor(c.hits, false));
    // The frame of the settlement: the controls are back at once and the show has begun.
    EXPECT_EQ(game.g().ispicking, 0);
    WinShow* show = game.world->first<WinShow>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->size(), c.size);
    EXPECT_FALSE(show->pressable);
    game.frames();
    EXPECT_EQ(drawnBoxes(game, {sWinBanner}).empty(), !c.banner);
    EXPECT_EQ(drawnBoxes(game, {sPaidFlash}).size(), 1u);
    // Four strips of light round every hit cell.
    EXPECT_EQ(drawnBoxes(game, {sWinGlowH, sWinGlowV}).size(), 4u * c.hits);
    EXPECT_TRUE(game.world->first<StartRoll>()->acceptsPress());
  }
}

TEST(WinShow, EndsWhenItsTimeIsUpOrTheNextGameStarts) {
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(2, false));
  ASSERT_TRUE(game.world->exists<WinShow>());
  game.frames(60);
  EXPECT_TRUE(game.world->exists<WinShow>());
  game.frames(61);  // a small win lasts two seconds
  EXPECT_FALSE(game.world->exists<WinShow>());

  game.playDraw(KenoGame::drawFor(3, false));
  ASSERT_TRUE(game.world->exists<WinShow>());
  game.queue(KenoGame::drawFor(0, false));
  game.tap("StartRoll");  // the board's hits are cleared: the show goes with them
  game.frames();
  EXPECT_FALSE(game.world->exists<WinShow>());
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
        if (game.g().bonusauto == 1 && game.world->exists<WinShow>()) {
          ++shows;
          EXPECT_EQ(game.world->first<WinShow>()->size(), WinSize::Big);
          EXPECT_TRUE(drawnBoxes(game, {sWinBanner}).empty());  // the bonus banner holds the header
        }
        return game.g().ispicking == 0;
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
