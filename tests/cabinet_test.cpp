// The cabinet's controls: whole games by the keyboard alone and by a controller alone, the
// cabinet keys as presses of their buttons, and the focus on the game's screens.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/celebration.h"
#include "harness.h"
#include "keno_fixture.h"
#include "runtime/input_script.h"
#include "screens/dialogs.h"
#include "state/save_file.h"

namespace vk {
namespace {

// Plays a script to its quit on a headless world seeded as the executable is.
test::Played play(const std::string& script, std::uint64_t seed) {
  return test::playScript(script, seed, 1 << 20);
}

// A script written a step at a time, three frames apart.
struct Script {
  std::string text;
  int frame = 0;
  Script& steps(const char* verb, const std::vector<std::string>& events) {
    for (const std::string& e : events) {
      frame += 3;
      text += std::to_string(frame) + " " + verb + (*verb ? " " : "") + e + "\n";
    }
    return *this;
  }
  Script& wait(int frames) {
    frame += frames;
    return *this;
  }
};

// How a player gives each step of twoGames: presses (tap), keys or a controller's buttons.
struct Controls {
  const char* verb;
  std::vector<std::string> go, betOne, spots, start, betMax, quickPick, home;
};

// Two games and the way home: two credits on the spots 1, 12 and 23 at the slowest speed, then
// the quick pick at the highest bet.
std::string twoGames(const Controls& c) {
  Script s;
  s.steps(c.verb, c.go).steps(c.verb, c.betOne).steps(c.verb, c.betOne).steps(c.verb, c.spots);
  s.steps(c.verb, c.start).wait(1200);
  s.steps(c.verb, c.betMax).steps(c.verb, c.quickPick).wait(200).steps(c.verb, c.start);
  s.wait(1200).steps(c.verb, c.home).steps("", {"quit"});
  return s.text;
}

TEST(Cabinet, AGameByTheKeysAloneOrAControllerAloneIsTheGameOfPresses) {
  const Controls taps{"tap",         {"Go"},     {"BetOne"},    {"Normal1", "Normal12", "Normal23"},
                      {"StartRoll"}, {"BetMax"}, {"QuickPick"}, {"HomeButton"}};
  // The first key shows the focus; Return then presses PLAY KENO, and the game screen's focus
  // starts on cell 1.
  const Controls keys{"key",     {"return", "return"},
                      {"b"},     {"return", "right", "down", "return", "right", "down", "return"},
                      {"space"}, {"m"},
                      {"q"},     {"escape"}};
  const Controls pad{"pad",
                     {"a", "a"},
                     {"x"},
                     {"a", "dpright", "dpdown", "a", "dpright", "dpdown", "a"},
                     {"start"},
                     {"y"},
                     {"rightshoulder"},
                     {"b"}};
  for (std::uint64_t seed : {3u, 11u}) {
    const test::Played byPresses = play(twoGames(taps), seed);
    EXPECT_NE(byPresses.recall, "");
    for (const Controls* c : {&keys, &pad}) {
      const test::Played p = play(twoGames(*c), seed);
      EXPECT_EQ(p.dump, byPresses.dump) << c->verb << ", seed " << seed;
      EXPECT_EQ(p.save, byPresses.save) << c->verb << ", seed " << seed;
      EXPECT_EQ(p.recall, byPresses.recall) << c->verb << ", seed " << seed;
    }
  }
}

// The phases a cabinet key may come in, each reached by presses from the launch.
const struct Phase {
  const char* name;
  void (*reach)(test::Game&);
} kPhases[] = {
    {"entered", [](test::Game& g) { g.tap("Go"); }},
    {"bet placed",
     [](test::Game& g) {
       g.tap("Go");
       g.tap("BetOne");
     }},
    {"three spots",
     [](test::Game& g) {
       for (const char* n : {"Go", "BetOne", "Normal1", "Normal2", "Normal3"}) g.tap(n);
     }},
    {"drawing",
     [](test::Game& g) {
       for (const char* n : {"Go", "BetOne", "Normal1", "Normal2", "Normal3", "StartRoll"})
         g.tap(n);
       g.frames(30);
     }},
    {"game over",
     [](test::Game& g) {
       for (const char* n : {"Go", "BetOne", "Normal1", "Normal2", "Normal3", "StartRoll"})
         g.tap(n);
       g.until([&] { return g.g().gameover() == 1 && g.g().ispicking() == 0; });
     }},
};

// Each cabinet key is a press of its button: taken where the press is, refused where it is,
// with the same sound and the same state after.
TEST(Cabinet, EachCabinetKeyActsAsAPressOfItsButtonInEveryPhase) {
  const struct {
    Key key;
    const char* button;
  } bindings[] = {{Key::Space, "StartRoll"},
                  {Key::B, "BetOne"},
                  {Key::M, "BetMax"},
                  {Key::Q, "QuickPick"},
                  {Key::E, "Erase"}};
  for (const Phase& phase : kPhases) {
    for (const auto& b : bindings) {
      test::Game byPress, byKey, idle;
      for (test::Game* g : {&byPress, &byKey, &idle}) {
        phase.reach(*g);
        g->platform->clearSounds();
      }
      byPress.tap(b.button);
      byKey.world->key(b.key);
      byKey.frames();
      idle.frames();
      for (test::Game* g : {&byPress, &byKey, &idle}) g->frames(100);
      EXPECT_EQ(dumpState(byKey.g()), dumpState(byPress.g())) << phase.name << ", " << b.button;
      EXPECT_EQ(byKey.played(MenuSelect), byPress.played(MenuSelect))
          << phase.name << ", " << b.button;
      if (std::string(phase.name) == "drawing") {  // nothing is taken while the balls come out
        EXPECT_EQ(dumpState(byKey.g()), dumpState(idle.g())) << b.button;
      }
    }
  }
  test::Game g;
  kPhases[2].reach(g);
  g.world->key(Key::Space);
  g.frames();
  EXPECT_EQ(g.g().ispicking(), 1);  // Space started the draw
}

// The focus on the game screen starts on cell 1 and steps the board cell by cell.
TEST(Cabinet, TheFocusWalksTheBoardCellByCellAndLeavesItForTheButtons) {
  test::Game g;
  g.tap("Go");
  g.world->key(Key::B);  // bets, and shows the focus where the screen starts it
  g.frames();
  EXPECT_EQ(g.world->focused()->name(), "Normal1");
  // A spot marked, so that erase takes a press: the focus passes over what refuses one.
  g.world->key(Key::Return);
  g.frames();
  EXPECT_EQ(g.g().numberspicked, 1);
  const struct {
    Key key;
    const char* to;
  } walk[] = {
      {Key::Left, "Normal40"},                         // wraps within the upper block
      {Key::Right, "Normal1"},  {Key::Up, "Normal1"},  // nothing above the board
      {Key::Down, "Normal11"},  {Key::Down, "Normal21"},  {Key::Down, "Normal31"},
      {Key::Down, "Normal41"},  // from block to block
      {Key::Left, "Normal80"},  {Key::Right, "Normal41"}, {Key::Up, "Normal31"},
      {Key::Right, "Normal32"}, {Key::Down, "Normal42"},  {Key::Down, "Normal52"},
      {Key::Down, "Normal62"},  {Key::Down, "Normal72"},  {Key::Down, "Erase"},  // off the board
      {Key::Left, "BetMax"},    {Key::Left, "BetOne"},    {Key::Left, "HomeButton"},
      {Key::Up, "Normal71"},  // the nearest cell up there
      {Key::Down, "BetMax"},    {Key::Left, "BetOne"},    {Key::Right, "BetMax"},
  };
  for (const auto& step : walk) {
    g.world->key(step.key);
    g.frames();
    ASSERT_NE(g.world->focused(), nullptr);
    EXPECT_EQ(g.world->focused()->name(), step.to);
  }
}

// A listening player hears where the focus lands and what the keys change, in the game's words
// (what the game itself tells, and its pace: words_test.cpp).
TEST(Cabinet, AListeningPlayerHearsWhereTheFocusLands) {
  test::Game g;
  auto key = [&](Key k) {
    g.world->key(k);
    g.frames(Voice::kReplyGap);  // time for each key's answer before the next
  };
  key(Key::Down);  // shows the focus on PLAY KENO
  key(Key::Right);
  key(Key::Return);  // STATS, read as it opens
  key(Key::Back);    // from the welcome box, which has the focus while it is open
  ASSERT_EQ(g.platform->announced.size(), 4u);
  EXPECT_EQ(g.platform->announced[0], "PLAY KENO");
  EXPECT_EQ(g.platform->announced[1], "STATS");
  EXPECT_TRUE(
      g.platform->announced[2].ends_with("Miss Velmora will grant you more! PRESS TO CLOSE"))
      << g.platform->announced[2];
  EXPECT_EQ(g.platform->announced[3], "PLAY KENO");
  g.platform->announced.clear();
  key(Key::Return);  // the game screen, its focus on cell 1
  for (Key k : {Key::M, Key::Return, Key::Right, Key::Return, Key::Right, Key::Return, Key::Up})
    key(k);
  EXPECT_EQ(g.platform->announced,
            (std::vector<std::string>{
                // no bet yet: the board takes no press
                "balance 10000 credits at 1\u00a2 a credit, no bet yet. 1, unavailable",
                "bet 10 credits at 1\u00a2 a credit. 1", "1, marked", "2", "2, marked", "3",
                "3, marked"}));
  g.platform->announced.clear();
  key(Key::Space);  // START takes the board's presses away: the focused spot says so
  EXPECT_EQ(g.platform->announced, (std::vector<std::string>{"3, marked, unavailable"}));
}

// Whatever a curtain (or a jackpot's moment on the whole screen) hides takes no focus, so no key
// presses what nobody can see, and the ring of what it partly covers is drawn under it. A touch
// on HOME under a curtain still leaves (Bonus.LeavingTheScreenInAnyPhaseAbandonsTheRound).
TEST(Cabinet, NothingACurtainHidesTakesTheFocusAndTheCurtainCoversTheRing) {
  using test::KenoGame;
  auto closed = [](const CurtainHalf* left) { return left != nullptr && left->x == 0; };
  const struct {
    const char* phase;
    int bonusWin;  // hits in the second bonus game
    std::function<bool(KenoGame&)> reached;
  } cases[] = {
      {"activated curtain half closed", 5,
       [](KenoGame& g) {
         const auto* l = g.world->first<BonusActivatedLeft>();
         return l != nullptr && l->x >= -240;
       }},
      {"activated curtain holding", 5,
       [&](KenoGame& g) { return closed(g.world->first<BonusActivatedLeft>()); }},
      {"won curtain holding", 5,
       [&](KenoGame& g) { return closed(g.world->first<BonusWinLeft>()); }},
      {"lost curtain holding", 0,
       [&](KenoGame& g) { return closed(g.world->first<BonusLoseLeft>()); }},
      {"a jackpot's moment", -1,
       [](KenoGame& g) {
         const WinShow* s = g.world->first<WinShow>();
         return s != nullptr && s->onWholeScreen() && s->age() > 10;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    KenoGame game;
    game.bet(1);
    if (c.bonusWin < 0) {  // ten spots, nine hits: the jackpot
      game.markFirst(10);
      game.playDraw(KenoGame::drawFor(9, false));
    } else {
      game.markFirst(5);
      game.playDraw(KenoGame::drawFor(3, true));
      ASSERT_TRUE(game.world->exists<BonusActivatedLeft>());
      game.queue(KenoGame::drawFor(0, false));
      game.queue(KenoGame::drawFor(c.bonusWin, false));
      for (int k = 0; k < 10; ++k) game.queue(KenoGame::drawFor(0, false));
    }
    game.until([&] { return c.reached(game); }, 20000);
    // Every arrow, and Return after each: only what can be seen may take them.
    for (Key k : {Key::Other, Key::Left, Key::Return, Key::Left, Key::Return, Key::Left,
                  Key::Return, Key::Down, Key::Return, Key::Right, Key::Return, Key::Right,
                  Key::Return, Key::Up, Key::Return}) {
      game.world->key(k);
      game.frames();
      ASSERT_EQ(game.world->screen(), ClassicRoom) << "a key pressed HOME";
      if (Object* f = game.world->focused()) {
        Box b;
        ASSERT_TRUE(f->box(b));
        const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        game.world->each<CurtainHalf>([&](CurtainHalf& h) {
          Box hb;
          ASSERT_TRUE(h.box(hb));
          EXPECT_FALSE(cx >= hb.left && cx < hb.right && cy >= hb.top && cy < hb.bottom)
              << f->name() << " has the focus under the curtain";
        });
        EXPECT_GE(c.bonusWin, 0) << f->name() << " has the focus under the jackpot's moment";
      }
      // The ring comes before the curtain in the drawing, so the curtain lies over it.
      bool curtainDrawn = false;
      for (const DrawnSprite& s : game.platform->sprites) {
        for (const auto& kind : themeOf(game.g()).curtains)
          curtainDrawn = curtainDrawn || s.sprite == kind[0] || s.sprite == kind[1];
        EXPECT_FALSE(curtainDrawn && s.sprite == sFocus) << "the ring drawn over the curtain";
      }
    }
    if (c.phase == std::string("activated curtain half closed")) {
      // What the closing curtain leaves in sight takes the focus, and refuses the press.
      EXPECT_NE(game.world->focused(), nullptr);
    } else {
      EXPECT_EQ(game.world->focused(), nullptr);
    }
    // Nothing was pressed: the bonus runs on to its end as it would have without a key.
    game.until([&] { return game.g().ispicking() == 0 && !game.world->exists<WinShow>(); }, 20000);
    EXPECT_EQ(game.g().bonuses, c.bonusWin < 0 ? 0 : 1);
    EXPECT_EQ(game.g().gooseeggs, c.bonusWin == 0 ? 1 : 0);  // the lost curtain's count
    ASSERT_NE(game.world->focused(), nullptr);  // back on the screen once it shows again
    game.world->key(Key::Return);
    game.frames();
  }
}

// A box over the screen takes the focus while it is open and gives it back when it closes.
TEST(Cabinet, ABoxOverTheScreenTakesTheFocusUntilItCloses) {
  auto key = [](test::Game& g, Key k) {
    g.world->key(k);
    g.frames();
  };
  auto focus = [](test::Game& g) {
    Object* f = g.world->focused();
    return f ? f->name() : std::string();
  };
  {
    test::Game g("[prefs]\nfirstlaunch=4\n", true);  // the launch that asks for a rating
    key(g, Key::Other);
    EXPECT_EQ(focus(g), "Go");
    g.frames(30);  // the prompt opens over the title's buttons
    ASSERT_TRUE(g.world->exists<MessageBox2>());
    EXPECT_EQ(focus(g), "YesButton");                // nearest where the focus was
    for (Key k : {Key::Up, Key::Left, Key::Down}) {  // nothing but its answers
      key(g, k);
      EXPECT_TRUE(focus(g) == "YesButton" || focus(g) == "NoButton") << focus(g);
    }
    key(g, Key::Right);
    EXPECT_EQ(focus(g), "NoButton");
    key(g, Key::Return);
    EXPECT_FALSE(g.world->exists<MessageBox2>());
    EXPECT_EQ(focus(g), "Go");
    EXPECT_EQ(g.world->screen(), GameStart);
  }
  {
    test::Game g;
    key(g, Key::Other);
    key(g, Key::Left);  // HELP
    key(g, Key::Return);
    ASSERT_EQ(g.world->screen(), HelpRoom);
    EXPECT_EQ(focus(g), "MessageBox");  // the version history, over the whole screen
    key(g, Key::Return);
    EXPECT_FALSE(g.world->exists<MessageBox>());
    EXPECT_EQ(focus(g), "Return");
    key(g, Key::Return);
    EXPECT_EQ(g.world->screen(), GameStart);
  }
}

}  // namespace
}  // namespace vk
