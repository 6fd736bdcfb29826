// Title screen: denominations, the web-site link, navigation, the Back key and the menu's layout.
#include "screens/title_screen.h"

#include <string>
#include <vector>

#include "harness.h"
#include "screens/settings_buttons.h"

namespace vk {
namespace {

using test::Game;

struct Denomination {
  const char* button;
  int value;
  SpriteId sprite;
};
constexpr Denomination kDenominations[] = {
    {"De1", 1, sDe1}, {"De5", 5, sDe5}, {"De10", 10, sDe10}, {"De25", 25, sDe25}};

std::string prefsWithDenom(int denom) {
  return "[prefs]\ndenom=" + std::to_string(denom) +
         "\nmusic=1\ntheme=1\nspeedpick=1\nfirstlaunch=2\n";
}

TEST(TitleScreen, ExactlyTheChosenDenominationShowsSelected) {
  for (const Denomination& chosen : kDenominations) {
    Game game(prefsWithDenom(chosen.value), true);
    game.frames(1);
    int selected = 0;
    for (const DrawnSprite& s : game.platform->sprites)
      for (const Denomination& d : kDenominations)
        if (s.sprite == d.sprite && s.frame == 1) {
          ++selected;
          EXPECT_EQ(d.value, chosen.value);
        }
    EXPECT_EQ(selected, 1) << "denom " << chosen.value;
  }
}

TEST(TitleScreen, TheSelectedDenominationIgnoresAPressAndWritesNothing) {
  for (const Denomination& d : kDenominations) {
    Game game(prefsWithDenom(d.value), true);
    const std::string before = game.saveText();
    game.platform->clearSounds();
    game.tap(d.button);
    EXPECT_TRUE(game.platform->sounds.empty()) << d.button;
    EXPECT_EQ(game.saveText(), before) << d.button;
    EXPECT_EQ(game.g().denom, d.value);
  }
}

TEST(TitleScreen, AnotherDenominationIsChosenSavedAndLeavesTheBalanceAlone) {
  Game game(prefsWithDenom(1) + "[fakemoney]\ncredit=12.34\n", true);
  for (const Denomination& d :
       {kDenominations[3], kDenominations[1], kDenominations[2], kDenominations[0]}) {
    game.platform->clearSounds();
    game.tap(d.button);
    EXPECT_EQ(game.played(MenuSelect), 1) << d.button;
    EXPECT_EQ(game.g().denom, d.value);
    EXPECT_EQ(game.saved("prefs", "denom"), d.value);
    EXPECT_EQ(game.g().credit, 1234);
  }
}

TEST(TitleScreen, WebsiteOpensTheMakersSite) {
  Game game;
  game.platform->clearSounds();
  game.tap("Website");
  EXPECT_EQ(game.played(MenuSelect), 1);
  EXPECT_EQ(game.platform->links, std::vector<std::string>{std::string(kMakerWebsite)});
}

TEST(TitleScreen, NavigationButtonsGoWithASoundAndResetNothing) {
  struct Trip {
    const char* button;
    ScreenId target;
  } trips[] = {
      {"Play", StatsRoom}, {"Info", HelpRoom}, {"Recall", RecallRoom}, {"Go", ClassicRoom}};
  for (const Trip& t : trips) {
    Game game;
    GameState& g = game.g();
    g.hit = 3, g.bet = 2, g.paid = 40;
    test::standAfterAGame(g.round);  // gameover
    game.platform->clearSounds();
    game.tap(t.button);
    EXPECT_EQ(game.world->screen(), t.target) << t.button;
    EXPECT_EQ(game.played(MenuSelect), 1) << t.button;
    EXPECT_EQ(g.hit, 3);
    EXPECT_EQ(g.bet, 2);
    EXPECT_EQ(g.paid, 40);
    EXPECT_EQ(g.gameover(), 1);
    if (t.target == ClassicRoom) continue;  // the game screen is left by its own buttons
    game.frames(1);
    game.platform->clearSounds();
    game.tap("Return");
    EXPECT_EQ(game.world->screen(), GameStart) << "Return from " << t.button;
    EXPECT_EQ(game.played(MenuSelect), 1);
    EXPECT_EQ(g.hit, 3);
    EXPECT_EQ(g.bet, 2);
    EXPECT_EQ(g.paid, 40);
    EXPECT_EQ(g.gameover(), 1);
  }
}

TEST(TitleScreen, BackFromStatisticsHelpAndRecallZeroesTheRoundSilently) {
  for (const char* button : {"Play", "Info", "Recall"}) {
    Game game;
    game.tap(button);
    GameState& g = game.g();
    g.hit = 3, g.bet = 2, g.paid = 40;
    test::standAfterAGame(g.round);  // gameover
    game.platform->clearSounds();
    game.back();
    EXPECT_EQ(game.world->screen(), GameStart) << button;
    EXPECT_TRUE(game.platform->sounds.empty()) << button;
    EXPECT_EQ(g.hit, 0);
    EXPECT_EQ(g.bet, 0);
    EXPECT_EQ(g.paid, 0);
    EXPECT_EQ(g.gameover(), 0);
    EXPECT_FALSE(game.platform->ended);
  }
}

TEST(TitleScreen, BackEndsTheAppAndTheNoticeIsDrawnAtTheBottom) {
  Game game;
  game.frames(1);
  const DrawnText* notice = game.platform->findText(kPublisherNotice);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->font, 0);
  EXPECT_EQ(notice->align, Align::Left);
  EXPECT_EQ(notice->y, 600);
  EXPECT_FALSE(game.platform->ended);
  game.back();
  EXPECT_TRUE(game.platform->ended);
}

// Every touch target is big enough for a finger, on the screen, clear of the logo and the
// notice, and no two overlap (a press on an overlap would reach only one of them).
TEST(TitleScreen, TheMenuButtonsAreFingerSizedAndApart) {
  Game game;
  std::vector<std::pair<std::string, Box>> boxes;
  for (const auto& o : game.world->objects()) {
    Box b;
    if (o->box(b)) boxes.push_back({o->name(), b});
  }
  ASSERT_EQ(boxes.size(), 12u);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const auto& [name, b] = boxes[i];
    EXPECT_GE(b.bottom - b.top, 44) << name;
    EXPECT_GE(b.left, 0) << name;
    EXPECT_LE(b.right, 960) << name;
    EXPECT_GE(b.top, 200) << name << " covers the logo";
    EXPECT_LE(b.bottom, 596) << name << " covers the publisher notice";
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& c = boxes[j].second;
      bool overlap = b.left < c.right && c.left < b.right && b.top < c.bottom && c.top < b.bottom;
      EXPECT_FALSE(overlap) << name << " and " << boxes[j].first;
    }
  }
}

}  // namespace
}  // namespace vk
