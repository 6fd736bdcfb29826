// The cabinet's controls: whole games by the keyboard alone and by a controller alone, the
// cabinet keys as presses of their buttons, and the focus on the game's screens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness.h"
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

// A listening player hears where the focus lands, each ball once and the result, in the game's
// words.
TEST(Cabinet, AListeningPlayerHearsTheFocusEachBallAndTheResult) {
  test::Game g;
  auto key = [&](Key k) {
    g.world->key(k);
    g.frames();
  };
  key(Key::Down);  // shows the focus on PLAY KENO
  key(Key::Right);
  key(Key::Return);  // STATS
  key(Key::Back);    // from the welcome box, which has the focus while it is open
  EXPECT_EQ(g.platform->announced,
            (std::vector<std::string>{"PLAY KENO", "STATS", "PRESS TO CLOSE", "PLAY KENO"}));
  g.platform->announced.clear();
  key(Key::Return);  // the game screen, its focus on cell 1
  for (Key k : {Key::M, Key::Return, Key::Right, Key::Return, Key::Right, Key::Return, Key::Up})
    key(k);
  EXPECT_EQ(g.platform->announced,
            (std::vector<std::string>{"1, unavailable",  // no bet yet: the board takes no press
                                      "1", "1, marked", "2", "2, marked", "3", "3, marked"}));
  g.g().speedpick = 3;  // the fastest draw: still one message a ball
  g.platform->announced.clear();
  g.random.pushNumbers({2, 50, 3});  // the first three balls: two hits
  key(Key::Space);
  g.until([&] { return g.g().gameover() == 1 && g.g().ispicking() == 0; });
  g.frames(60);
  std::vector<std::string> said = g.platform->announced;
  // START takes the board's presses away: the focused spot says so, then the balls come.
  ASSERT_EQ(said.size(), 22u) << ::testing::PrintToString(said);
  EXPECT_EQ(said.front(), "3, marked, unavailable");
  said.erase(said.begin());
  std::set<int> balls;  // twenty numbers, each said once, a hit where it is one of the spots
  int hits = 0;
  for (int k = 1; k <= 20; ++k) {
    const std::string& m = said[static_cast<size_t>(k - 1)];
    const std::string head = "ball " + std::to_string(k) + " of 20: ";
    ASSERT_EQ(m.rfind(head, 0), 0u) << m;
    const int ball = std::stoi(m.substr(head.size()));
    balls.insert(ball);
    EXPECT_EQ(m, head + std::to_string(ball) + (ball <= 3 ? ", a hit" : ""));
    hits += ball <= 3 ? 1 : 0;
  }
  EXPECT_EQ(balls.size(), 20u);
  EXPECT_EQ(hits, g.g().hit);
  EXPECT_GE(hits, 2);
  EXPECT_EQ(said[0], "ball 1 of 20: 2, a hit");
  EXPECT_EQ(said[20], std::to_string(g.g().hit) + (g.g().hit == 1 ? " hit" : " hits") + ", paid " +
                          std::to_string(g.g().paid) + (g.g().paid == 1 ? " credit" : " credits"));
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
