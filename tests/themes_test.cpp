// Themes and music: the three setting buttons against what plays, and the music rule at the title.
#include <string>

#include "harness.h"

namespace vk {
namespace {

using test::Game;

std::string prefs(int theme, int music) {
  return "[prefs]\ndenom=1\nmusic=" + std::to_string(music) + "\ntheme=" + std::to_string(theme) +
         "\nspeedpick=1\nfirstlaunch=2\n";
}

int events(const Game& game, SoundEvent::Kind kind, Sound s) {
  int n = 0;
  for (const SoundEvent& e : game.platform->sounds) n += e.kind == kind && e.sound == s;
  return n;
}

TEST(Themes, TheFirstLaunchStartsTheClassicTrack) {
  Game game;
  EXPECT_TRUE(game.platform->soundPlaying(BackgroundMusic1));
  EXPECT_FALSE(game.platform->soundPlaying(BackgroundMusic2));
  EXPECT_EQ(events(game, SoundEvent::Loop, BackgroundMusic1), 1);
}

TEST(Themes, SwitchingTheThemeWithMusicOnSwapsTheTracks) {
  Game game(prefs(1, 1), true);
  const struct {
    const char* button;
    Sound starts, stops;
    int theme;
  } switches[] = {{"Horror", BackgroundMusic2, BackgroundMusic1, 2},
                  {"Classic", BackgroundMusic1, BackgroundMusic2, 1}};
  for (const auto& s : switches) {
    game.platform->clearSounds();
    game.tap(s.button);
    EXPECT_EQ(game.played(MenuSelect), 1) << s.button;
    EXPECT_EQ(events(game, SoundEvent::Stop, s.stops), 1) << s.button;
    EXPECT_EQ(events(game, SoundEvent::Loop, s.starts), 1) << s.button;
    EXPECT_TRUE(game.platform->soundPlaying(s.starts));
    EXPECT_FALSE(game.platform->soundPlaying(s.stops));
    EXPECT_EQ(game.g().theme, s.theme);
    EXPECT_EQ(game.saved("prefs", "theme"), s.theme);
  }
}

TEST(Themes, SwitchingTheThemeWithMusicOffStartsNothingUntilMusicIsOn) {
  Game game(prefs(1, 2), true);
  EXPECT_FALSE(game.platform->soundPlaying(BackgroundMusic1));
  game.platform->clearSounds();
  game.tap("Horror");
  EXPECT_EQ(game.played(MenuSelect), 1);
  EXPECT_EQ(game.saved("prefs", "theme"), 2);
  EXPECT_EQ(events(game, SoundEvent::Loop, BackgroundMusic1) +
                events(game, SoundEvent::Loop, BackgroundMusic2),
            0);

  game.platform->clearSounds();
  game.tap("Music");
  EXPECT_EQ(game.played(MenuSelect), 1);
  EXPECT_EQ(game.g().music, 1);
  EXPECT_EQ(game.saved("prefs", "music"), 1);
  EXPECT_TRUE(game.platform->soundPlaying(BackgroundMusic2));
  EXPECT_FALSE(game.platform->soundPlaying(BackgroundMusic1));
}

TEST(Themes, MusicOffStopsBothTracksAndStillSounds) {
  Game game(prefs(2, 1), true);
  ASSERT_TRUE(game.platform->soundPlaying(BackgroundMusic2));
  game.platform->clearSounds();
  game.tap("Music");
  EXPECT_EQ(game.played(MenuSelect), 1);
  EXPECT_FALSE(game.platform->soundPlaying(BackgroundMusic1));
  EXPECT_FALSE(game.platform->soundPlaying(BackgroundMusic2));
  EXPECT_EQ(game.g().music, 2);
  EXPECT_EQ(game.saved("prefs", "music"), 2);
}

TEST(Themes, TheChosenThemesButtonDoesNothingAtAll) {
  for (int theme : {1, 2}) {
    Game game(prefs(theme, 1), true);
    const std::string file = game.saveText();
    game.platform->clearSounds();
    game.tap(theme == 1 ? "Classic" : "Horror");
    EXPECT_TRUE(game.platform->sounds.empty()) << "theme " << theme;
    EXPECT_EQ(game.saveText(), file);
  }
}

TEST(Themes, ButtonsShowTheSettings) {
  const struct {
    int theme, music;
    int classic, horror, musicFrame;
  } cases[] = {{1, 1, 1, 0, 0}, {2, 1, 0, 1, 0}, {1, 2, 1, 0, 1}, {2, 2, 0, 1, 1}};
  for (const auto& c : cases) {
    Game game(prefs(c.theme, c.music), true);
    game.frames(1);
    auto frameOf = [&](SpriteId s) {
      for (const DrawnSprite& d : game.platform->sprites)
        if (d.sprite == s) return d.frame;
      return -1;
    };
    EXPECT_EQ(frameOf(sClassic), c.classic) << c.theme << "/" << c.music;
    EXPECT_EQ(frameOf(sHorror), c.horror) << c.theme << "/" << c.music;
    EXPECT_EQ(frameOf(sMusic), c.musicFrame) << c.theme << "/" << c.music;
  }
}

TEST(Themes, ComingBackToTheTitleLeavesThePlayingTrackAlone) {
  for (const char* button : {"Play", "Info"}) {
    Game game(prefs(2, 1), true);
    game.platform->clearSounds();
    game.tap(button);
    game.tap("Return");
    EXPECT_EQ(events(game, SoundEvent::Loop, BackgroundMusic2), 0) << button;
    EXPECT_EQ(events(game, SoundEvent::Stop, BackgroundMusic2), 0) << button;
    EXPECT_TRUE(game.platform->soundPlaying(BackgroundMusic2));
  }
}

}  // namespace
}  // namespace vk
