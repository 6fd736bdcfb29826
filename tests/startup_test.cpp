// Start-up against real save files: first launch, the launch counter and its prompt, damaged
// settings.
#include <cmath>
#include <string>

#include "harness.h"
#include "screens/dialogs.h"
#include "state/save_file.h"

namespace vk {
namespace {

using test::Game;

bool isSetting(const Field& f) {
  const std::string key = f.name;
  return key == "denom" || key == "music" || key == "theme" || key == "speedpick";
}

TEST(StartUp, FirstLaunchWritesOnlyTheFourDefaultSettings) {
  Game game;
  for (const Field& f : saveKeys()) {
    if (isSetting(f)) {
      EXPECT_EQ(game.saved(f.section, f.name), 1) << f.name;
      EXPECT_EQ(game.g().*f.member, 1) << f.name;
    } else {
      EXPECT_TRUE(std::isnan(game.saved(f.section, f.name))) << f.name << " was written";
      EXPECT_EQ(game.g().*f.member, 0) << f.name;
    }
  }
  EXPECT_EQ(game.saveText().find("[fakemoney]"), std::string::npos);
  game.frames(120);
  EXPECT_FALSE(game.world->exists<MessageBox2>());
}

// The program defers a first launch's writes past its first frame: nothing is written before,
// the four settings in one write after it, and a write point in between carries them too.
TEST(StartUp, DeferredSettingsAreWrittenOnceAfterTheFirstFrame) {
  Game game("", false, [](Game& g) { g.world->deferLaunchWrites = true; });
  EXPECT_EQ(game.saveText(), "") << "written before the first frame";
  for (const Field& f : saveKeys())
    if (isSetting(f)) {
      EXPECT_EQ(game.g().*f.member, 1) << f.name;  // in force already
    }
  game.frames(1);
  writeLaunchSettings(*game.world);
  for (const Field& f : saveKeys()) {
    if (isSetting(f)) {
      EXPECT_EQ(game.saved(f.section, f.name), 1) << f.name;
    } else {
      EXPECT_TRUE(std::isnan(game.saved(f.section, f.name))) << f.name << " was written";
    }
  }
  const std::string once = game.saveText();
  writeLaunchSettings(*game.world);
  EXPECT_EQ(game.saveText(), once);

  // A press that saves before the deferred write takes the settings with it.
  Game early("", false, [](Game& g) { g.world->deferLaunchWrites = true; });
  early.frames(2);
  early.tap("Music");
  EXPECT_EQ(early.saved("prefs", "denom"), 1);
  EXPECT_EQ(early.saved("prefs", "speedpick"), 1);
  EXPECT_TRUE(early.world->launchWrites.empty());
}

TEST(StartUp, TheLaunchThatReachesFiveShowsThePromptHalfASecondLater) {
  Game fourth("[prefs]\nfirstlaunch=4\n", true);
  EXPECT_EQ(fourth.g().firstlaunch, 5);
  EXPECT_EQ(fourth.saved("prefs", "firstlaunch"), 5);
  fourth.frames(29);
  EXPECT_FALSE(fourth.world->exists<MessageBox2>());
  fourth.frames(1);
  EXPECT_TRUE(fourth.world->exists<MessageBox2>());

  Game fifth(fourth.saveText(), true);
  EXPECT_EQ(fifth.saved("prefs", "firstlaunch"), 6);
  fifth.frames(120);
  EXPECT_FALSE(fifth.world->exists<MessageBox2>());
}

TEST(StartUp, TheCounterWaitsAtZeroUntilTheStatisticsScreenIsVisited) {
  std::string file = "[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=1\nfirstlaunch=0\n";
  for (int launch = 0; launch < 6; ++launch) {
    Game game(file, true);
    game.frames(60);
    EXPECT_EQ(game.g().firstlaunch, 0);
    EXPECT_FALSE(game.world->exists<MessageBox2>());
    EXPECT_EQ(game.saveText(), file)
        << "a launch with valid settings and no counter writes nothing";
    file = game.saveText();
  }
}

TEST(StartUp, AFileWithOnlyPrefsStartsEveryStatisticAndTheBalanceAtZero) {
  Game game("[prefs]\ndenom=25\nmusic=2\ntheme=2\nspeedpick=3\nfirstlaunch=2\n", true);
  EXPECT_EQ(game.g().denom, 25);
  EXPECT_EQ(game.g().music, 2);
  EXPECT_EQ(game.g().theme, 2);
  EXPECT_EQ(game.g().speedpick, 3);
  EXPECT_EQ(game.g().firstlaunch, 3);
  for (const Field& f : saveKeys()) {
    if (std::string(f.section) != "prefs") {
      EXPECT_EQ(game.g().*f.member, 0) << f.name;
    }
  }
}

TEST(StartUp, ABalanceWithCentsSurvivesReadingAndRewriting) {
  Game game(
      "[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=1\nfirstlaunch=2\n"
      "[fakemoney]\ncredit=87.35\n",
      true);
  EXPECT_EQ(game.g().credit, 8735);
  // Another write point rewrites the whole file; the balance must come out as it went in.
  game.tap("De5");
  EXPECT_NE(game.saveText().find("credit=87.35\n"), std::string::npos) << game.saveText();
  save(*game.world, {&GameState::credit});
  EXPECT_NE(game.saveText().find("credit=87.35\n"), std::string::npos) << game.saveText();

  Game next(game.saveText(), true);
  EXPECT_EQ(next.g().credit, 8735);
}

TEST(StartUp, ASettingOutOfItsRangeIsReplacedByOneAndWrittenBack) {
  struct Case {
    FieldPtr field;
    const char* stored;
  } cases[] = {
      {&GameState::denom, "7"}, {&GameState::speedpick, "9"}, {&GameState::music, "3"},
      {&GameState::theme, "0"}, {&GameState::denom, "-5"},    {&GameState::music, "loud"},
  };
  for (const Case& c : cases) {
    const char* key = saveKey(c.field).name;
    // Every other setting holds a valid value other than 1, so a stray reset shows.
    std::string file = "[prefs]\n";
    for (const Field& f : saveKeys()) {
      if (!isSetting(f)) continue;
      const char* valid = f.member == &GameState::denom ? "10" : "2";
      file += std::string(f.name) + "=" + (f.member == c.field ? c.stored : valid) + "\n";
    }
    Game game(file, true);
    EXPECT_EQ(game.g().*c.field, 1) << key << "=" << c.stored;
    EXPECT_EQ(game.saved("prefs", key), 1) << key << "=" << c.stored;
    for (const Field& f : saveKeys()) {
      if (isSetting(f) && f.member != c.field) {
        EXPECT_NE(game.g().*f.member, 1) << f.name << " changed by " << key;
      }
    }
  }
}

}  // namespace
}  // namespace vk
