// Each theme is one place: every image drawn in both themes' looks shows the chosen theme's, on
// every screen that has a theme, and the help screen keeps the one look it has.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "presentation/catalogue.h"
#include "presentation/theme.h"
#include "screens/dialogs.h"
#include "screens/navigation.h"

namespace vk {
namespace {

int frameOf(const test::Game& game, SpriteId sprite) {
  for (const DrawnSprite& d : game.platform->sprites)
    if (d.sprite == sprite) return d.frame;
  ADD_FAILURE() << "not drawn: " << catalogue().sprites[static_cast<size_t>(sprite)].name;
  return -1;
}

TEST(OnePlace, TheWelcomeBoxAndReturnWearTheThemeAndHelpKeepsItsLook) {
  for (int theme : {1, 2}) {
    SCOPED_TRACE(theme);
    const int set = themeOf(theme).frameSet;
    test::Game game("[prefs]\ntheme=" + std::to_string(theme) + "\n", true);
    game.tap("Play");
    game.frames();
    EXPECT_EQ(frameOf(game, sMessageBox), set) << "the welcome box";
    EXPECT_EQ(frameOf(game, sReturn), set) << "the statistics screen's RETURN";
    game.tap("Return");
    game.tap("Recall");
    game.frames();
    EXPECT_EQ(frameOf(game, sReturn), set) << "the recall's RETURN";
    game.tap("Return");
    game.tap("Info");
    game.frames();
    EXPECT_EQ(frameOf(game, sReturn), 0) << "help looks the same in both themes";
    EXPECT_EQ(frameOf(game, sMessageBox), 0);
  }
  EXPECT_NE(themeOf(kClassicTheme).frameSet, themeOf(kHorrorTheme).frameSet);
}

}  // namespace
}  // namespace vk
