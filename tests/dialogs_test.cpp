// Dialogs and the help screen: the rate prompt's freeze and answers, the version history, the help.
#include "screens/dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "presentation/palette.h"
#include "runtime/shown.h"
#include "screens/title_screen.h"

namespace vk {
namespace {

using test::Game;

// The launch at which the counter reaches 5, half a second in: the prompt is open.
struct PromptOpen {
  explicit PromptOpen(Os os) : game("[prefs]\nfirstlaunch=4\n", true) {
    game.platform->setOs(os);
    game.frames(30);
  }
  Game game;
};

TEST(RatePrompt, FreezesTheTitleScreenUntilEitherAnswer) {
  const struct {
    const char* answer;
    Os os;
    std::vector<std::string> links;
  } cases[] = {
      {"YesButton", Os::Other, {}},
      {"YesButton", Os::Android, {std::string(kStoreAndroid)}},
      {"YesButton", Os::IOS, {std::string(kStoreIOS)}},
      {"NoButton", Os::Android, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    PromptOpen open(c.os);
    Game& game = open.game;
    KenoWorld& w = *game.world;
    ASSERT_TRUE(w.exists<MessageBox2>());
    EXPECT_EQ(w.first<MessageBox2>()->x, 660);
    EXPECT_EQ(w.first<MessageBox2>()->y, 400);
    EXPECT_EQ(w.first<YesButton>()->x, 600);
    EXPECT_EQ(w.first<NoButton>()->x, 720);
    EXPECT_EQ(w.first<NoButton>()->y, 525);
    EXPECT_EQ(game.platform->findText(kPublisherNotice), nullptr);
    ASSERT_NE(game.platform->findText("YES"), nullptr);
    EXPECT_EQ(game.platform->findText("YES")->y, 525 - 13);

    game.platform->clearSounds();
    game.back();
    game.tap("De5");  // outside the prompt: only suspension keeps it from answering
    game.tap("Info");
    game.tap("MessageBox2");  // the prompt's own image, away from its buttons
    EXPECT_FALSE(game.platform->ended);
    EXPECT_EQ(game.g().denom, 1);
    EXPECT_EQ(w.screen(), GameStart);
    EXPECT_TRUE(w.exists<MessageBox2>());
    EXPECT_TRUE(game.platform->sounds.empty());
    EXPECT_EQ(game.platform->findText(kPublisherNotice), nullptr);

    const std::string file = game.saveText();
    game.tap(c.answer);
    EXPECT_EQ(game.played(MenuSelect), 1);
    EXPECT_EQ(game.platform->links, c.links);
    EXPECT_FALSE(w.exists<MessageBox2>() || w.exists<YesButton>() || w.exists<NoButton>());
    EXPECT_EQ(game.saveText(), file) << "an answer writes nothing";

    game.frames(1);
    EXPECT_NE(game.platform->findText(kPublisherNotice), nullptr);
    game.tap("De5");
    EXPECT_EQ(game.g().denom, 5);
    game.back();
    EXPECT_TRUE(game.platform->ended);
  }
}

TEST(HelpScreen, OpensWithTheVersionHistoryThatAPressCloses) {
  Game game;
  for (int visit = 0; visit < 2; ++visit) {
    game.tap("Info");
    game.frames(1);
    ASSERT_TRUE(game.world->exists<MessageBox>());
    const DrawnText* history = game.platform->textAt(480, 320 - 103);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->font, 2);
    EXPECT_EQ(history->text.rfind("Version", 0), 0u) << history->text;
    EXPECT_NE(game.platform->textAt(480, 320 + 85), nullptr);
    EXPECT_EQ(game.platform->findText("Welcome to VELMORA KENO!!!"), nullptr);

    game.platform->clearSounds();
    game.tap("MessageBox");
    EXPECT_FALSE(game.world->exists<MessageBox>());
    EXPECT_TRUE(game.platform->sounds.empty());
    EXPECT_EQ(game.g().firstlaunch, 0) << "the help box grants nothing";
    EXPECT_EQ(game.g().credit, 0);
    game.tap("Return");
  }
}

TEST(HelpScreen, ShowsTheTitleAndThreeCentredParagraphs) {
  Game game;
  game.tap("Info");
  game.tap("MessageBox");
  game.frames(1);
  const DrawnText* title = game.platform->findText("GAME HELP & RULES");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font, 1);
  std::vector<DrawnText> paragraphs;
  for (const DrawnText& t : game.platform->texts)
    if (t.font == 0) paragraphs.push_back(t);
  ASSERT_EQ(paragraphs.size(), 3u);
  std::sort(paragraphs.begin(), paragraphs.end(),
            [](const DrawnText& a, const DrawnText& b) { return a.y < b.y; });
  EXPECT_LT(title->y, paragraphs[0].y);
  const size_t lines[] = {3, 3, 4};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(paragraphs[i].x, 480);
    EXPECT_EQ(paragraphs[i].align, Align::Center);
    EXPECT_EQ(splitLines(paragraphs[i].text).size(), lines[i]) << paragraphs[i].text;
  }
  EXPECT_NE(paragraphs[1].text.find("Velmora Keno"), std::string::npos);
  EXPECT_EQ(paragraphs[1].color, palette::kHighlight);
  EXPECT_NE(paragraphs[0].color, palette::kHighlight);
  EXPECT_NE(paragraphs[2].color, palette::kHighlight);
}

}  // namespace
}  // namespace vk
