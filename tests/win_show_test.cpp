// The game's lights: the lit paytable row, the three sizes of win celebration, START's looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The boxes of the images of these kinds that the last frame drew, at the size drawn (a turned
// image's upright box: the jackpot's rays are a disc, which turning does not widen).
std::vector<Box> drawnBoxes(const KenoGame& game, std::initializer_list<SpriteId> kinds) {
  std::vector<Box> out;
  for (const DrawnSprite& d : game.platform->sprites) {
    if (std::find(kinds.begin(), kinds.end(), d.sprite) == kinds.end()) continue;
    const SpriteInfo& s = catalogue().sprites[static_cast<size_t>(d.sprite)];
    const double left = d.x - s.originX * d.scale, top = d.y - s.originY * d.scale;
    out.push_back({left, top, left + s.width * d.scale, top + s.height * d.scale});
  }
  return out;
}

// The one image of this kind the last frame drew, or nullptr.
const DrawnSprite* drawnOnce(const KenoGame& game, SpriteId kind) {
  const DrawnSprite* found = nullptr;
  for (const DrawnSprite& d : game.platform->sprites)
    if (d.sprite == kind) {
      EXPECT_EQ(found, nullptr) << "drawn twice";
      found = &d;
    }
  return found;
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
    bool chase;  // light running over the whole board
  } const kCases[] = {{5, 3, WinSize::Small, 0, false, false},
                      {5, 5, WinSize::Big, 2, false, true},
                      {10, 9, WinSize::Jackpot, 4, true, true}};
  for (int theme : {1, 2}) {
    int shorter = 0;  // how long the size below ran
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(c.hits) + " hits, theme " + std::to_string(theme));
      KenoGame game(3, "[prefs]\ntheme=" + std::to_string(theme) + "\n", true);
      game.bet(2);
      game.markFirst(c.spots);
      game.platform->clearSounds();
      game.playDraw(KenoGame::drawFor(c.hits, false));
      // The frame of the settlement: the controls are back at once and the show has begun.
      EXPECT_EQ(game.g().ispicking(), 0);
      WinShow* show = game.world->first<WinShow>();
      ASSERT_NE(show, nullptr);
      EXPECT_EQ(show->size(), c.size);
      EXPECT_FALSE(show->pressable);
      EXPECT_TRUE(game.world->first<StartRoll>()->acceptsPress());
      // The big win's own sound over Win, from the same frame.
      EXPECT_EQ(game.played(BigWin), c.size == WinSize::Big ? 1 : 0);
      // The amount counts up from nothing to the pay, never back, large on the whole screen for a
      // jackpot's first seconds and on the banner over the game's name otherwise; PAID and
      // CREDIT count with it, never ahead.
      const long long paid = game.g().paid, credits = game.g().credits;
      long long last = -1;
      bool screen = false, banner = false, chase = false;
      int frames = 0;
      for (; frames < 1000 && game.world->exists<WinShow>(); ++frames) {
        game.frames();
        const bool onScreen = !drawnBoxes(game, {sJackpotScreen}).empty();
        const std::vector<Box> banners = drawnBoxes(game, {sWinBanner});
        EXPECT_FALSE(onScreen && !banners.empty());
        const long long shown = shownAmount(game, onScreen ? Font::BonusTotal : Font::Title);
        if (!onScreen && banners.empty()) continue;  // between the screen and the banner
        if (onScreen && shown < 0) continue;         // its bands coming in or going: no amount yet
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, paid);
        EXPECT_EQ(game.textAt(hud::kPaidValue.x, hud::kPaidValue.y), std::to_string(shown));
        EXPECT_EQ(game.textAt(hud::kCreditValue.x, hud::kCreditValue.y),
                  std::to_string(credits - paid + shown));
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
        // Four strips of light round every hit cell, the board's own result under them; a big
        // win's waves light other cells' rims too.
        const size_t strips = drawnBoxes(game, {sWinGlowH, sWinGlowV}).size();
        EXPECT_GE(strips, 4u * c.hits);
        if (!c.chase) {
          EXPECT_EQ(strips, 4u * c.hits);
        }
        chase |= strips > 4u * c.hits;
      }
      EXPECT_EQ(last, paid) << "the count ends on the pay";
      EXPECT_EQ(screen, c.wholeScreen);
      EXPECT_EQ(chase, c.chase);
      EXPECT_TRUE(banner);
      EXPECT_GT(game.played(CountTick), 3) << "the count ticks";
      EXPECT_GT(frames, shorter) << "each size lasts longer than the one below";
      shorter = frames;
    }
  }
}

// Each size of win reaches further off the board than the one below: over its whole show, the
// screen outside the board's cells covered by the celebration's images, at least 1.5 times the
// smaller size's, in both themes.
TEST(WinShow, EachSizeCoversMoreOfTheScreenOutsideTheBoard) {
  const std::pair<int, int> kWins[] = {{5, 3}, {5, 5}, {10, 9}};  // small, big, jackpot
  constexpr int kW = 960, kH = 640;
  const Box board{270, 94, 924, 534};
  for (int theme : {1, 2}) {
    double below = 0;
    for (const auto& [spots, hits] : kWins) {
      SCOPED_TRACE(std::to_string(hits) + " of " + std::to_string(spots) + ", theme " +
                   std::to_string(theme));
      KenoGame game(3, "[prefs]\ntheme=" + std::to_string(theme) + "\n", true);
      game.bet(2);
      game.markFirst(spots);
      game.playDraw(KenoGame::drawFor(hits, false));
      std::vector<bool> covered(kW * kH, false);
      while (game.world->exists<WinShow>()) {
        game.frames();
        for (const Box& b :
             drawnBoxes(game, {sWinBanner, sPaidFlash, sWinSpark, sWinGlowH, sWinGlowV,
                               sJackpotScreen, sJackpotRays, sJackpotPlate, sJackpotWord}))
          for (int y = std::max(0, int(b.top)); y < std::min(kH, int(b.bottom)); ++y)
            for (int x = std::max(0, int(b.left)); x < std::min(kW, int(b.right)); ++x)
              if (x < board.left || x >= board.right || y < board.top || y >= board.bottom)
                covered[static_cast<size_t>(y * kW + x)] = true;
      }
      const double area = static_cast<double>(std::count(covered.begin(), covered.end(), true));
      EXPECT_GE(area, 1.5 * below) << "against the size below's " << below;
      below = area;
    }
  }
}

// On the jackpot's screen the rays turn a little every frame, clockwise and steadily, and grow out
// from the middle to the corners first; the word JACKPOT swells from its own size to 108 % and back
// on a steady beat; both come after every band is in and are gone before the first band leaves,
// in the theme's own frame.
TEST(WinShow, TheJackpotsRaysTurnAndItsWordPulses) {
  for (int theme : {1, 2}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    KenoGame game(3, "[prefs]\ntheme=" + std::to_string(theme) + "\n", true);
    game.bet(2);
    game.markFirst(10);
    game.playDraw(KenoGame::drawFor(9, false));
    double lastTurn = -1, turned = 0, lastScale = 0, smallest = 9, largest = 0;
    int raysFrames = 0, swells = 0;
    bool rising = false;
    while (game.world->exists<WinShow>() && game.world->first<WinShow>()->onWholeScreen()) {
      game.frames();
      const bool allBands = drawnBoxes(game, {sJackpotScreen}).size() == 8;
      const DrawnSprite* rays = drawnOnce(game, sJackpotRays);
      const DrawnSprite* word = drawnOnce(game, sJackpotWord);
      if (!allBands) {
        EXPECT_EQ(rays, nullptr) << "the rays only over the whole veil";
        EXPECT_EQ(word, nullptr) << "the word only over the whole veil";
        continue;
      }
      if (rays) {
        EXPECT_EQ(rays->frame, theme - 1);
        EXPECT_EQ(rays->x, 480);
        EXPECT_EQ(rays->y, 300);
        EXPECT_GT(rays->scale, 0);
        EXPECT_LE(rays->scale, 2);
        if (raysFrames++ == 60) {
          EXPECT_EQ(rays->scale, 2) << "grown out to the corners";
        }
        if (lastTurn >= 0) {
          const double step = std::fmod(rays->degrees - lastTurn + 360, 360);
          EXPECT_GT(step, 0.1) << "the rays turn every frame";
          EXPECT_LT(step, 1.5) << "a little at a time";
          turned += step;
        }
        lastTurn = rays->degrees;
      }
      if (word) {
        EXPECT_EQ(word->frame, theme - 1);
        EXPECT_EQ(word->degrees, 0) << "the word stands upright";
        if (lastScale > 0) {
          EXPECT_LT(std::abs(word->scale - lastScale), 0.01) << "a gentle swell";
          if (rising && word->scale < lastScale) ++swells;
          rising = word->scale > lastScale;
        }
        lastScale = word->scale;
        smallest = std::min(smallest, word->scale);
        largest = std::max(largest, word->scale);
      }
    }
    EXPECT_GT(turned, 90) << "the rays turn through a quarter of a circle in the moment";
    EXPECT_NEAR(smallest, 1.0, 0.002);
    EXPECT_NEAR(largest, 1.08, 0.002);
    EXPECT_GE(swells, 10) << "a steady beat, over and over";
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
    EXPECT_TRUE(drawnBoxes(game, {sJackpotScreen, sJackpotRays, sJackpotWord, sJackpotPlate,
                                  sWinBanner, sWinGlowH})
                    .empty());
  }
  // Left alone, a small win's moment is over in three seconds.
  KenoGame game;
  game.bet(1);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(2, false));
  game.frames(170);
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

TEST(WinShow, BonusGamesCelebrateWithTheSmallBanner) {
  KenoGame game;
  game.bet(1);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(3, true));
  for (int i = 0; i < 12; ++i) game.queue(KenoGame::drawFor(5, false));  // 450 x: big wins
  int shows = 0, banners = 0;
  game.until(
      [&] {
        if (game.g().bonusauto() == 1 && game.world->exists<WinShow>()) {
          ++shows;
          EXPECT_EQ(game.world->first<WinShow>()->size(), WinSize::Big);
          // The small banner for a free game's win, whatever its size, over the bonus banner.
          for (const DrawnSprite& d : game.platform->sprites)
            if (d.sprite == sWinBanner) {
              EXPECT_EQ(d.frame / 2 * 2, 0);
              ++banners;
            }
        }
        return game.g().ispicking() == 0;
      },
      20000);
  EXPECT_GT(shows, 0);
  EXPECT_GT(banners, 0);
}

// A free game's result stays only until the next free game: its count into the meters ends in
// that time, and a jackpot's screen has come and gone, so neither is cut short.
TEST(WinShow, AFreeGamesShowEndsWithinItsPause) {
  for (const auto& [spots, hits] : {std::pair{5, 5}, std::pair{6, 6}}) {  // big, jackpot
    SCOPED_TRACE(std::to_string(hits) + " of " + std::to_string(spots));
    KenoGame game;
    game.bet(1);
    game.markFirst(spots);
    game.playDraw(KenoGame::drawFor(3, true));
    for (int i = 0; i < 12; ++i) game.queue(KenoGame::drawFor(hits, false));
    int shows = 0;
    bool counted = false, screenGone = true;
    game.until(
        [&] {
          const WinShow* show = game.world->first<WinShow>();
          if (game.g().bonusauto() == 1 && show != nullptr) {
            if (show->age() == 1) {
              ++shows;
              EXPECT_TRUE(shows == 1 || (counted && screenGone)) << "the last show was cut";
              counted = false;
              screenGone = !show->onWholeScreen();
            }
            counted |= show->counted() == game.g().paid;
            screenGone |= show->screenFramesLeft() == 0;
          }
          return game.g().ispicking() == 0;
        },
        20000);
    EXPECT_EQ(shows, 12);
    EXPECT_TRUE(counted && screenGone) << "the last show was cut";
  }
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
