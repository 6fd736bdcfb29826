// Dialogs and the help screen: the rate prompt's freeze and answers, the version history, the help.
#include "screens/dialogs.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "presentation/palette.h"
#include "runtime/shown.h"
#include "screens/title_screen.h"

namespace vk {
namespace {

using test::Game;

Box boxOf(const Object& o) {
  Box b{};
  EXPECT_TRUE(o.box(b)) << o.name() << " has no image";
  return b;
}
bool contains(const Box& outer, const Box& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}
bool contains(const Box& b, double x, double y) {
  return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}
bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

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
    // The prompt on the screen, its two answers side by side inside it, each labelled within.
    const Box prompt = boxOf(*w.first<MessageBox2>());
    const Box yes = boxOf(*w.first<YesButton>()), no = boxOf(*w.first<NoButton>());
    EXPECT_TRUE(contains(Box{0, 0, kScreenWidth, kScreenHeight}, prompt));
    EXPECT_TRUE(contains(prompt, yes));
    EXPECT_TRUE(contains(prompt, no));
    EXPECT_FALSE(overlap(yes, no));
    EXPECT_LT(yes.right, no.left) << "YES stands left of NO";
    EXPECT_EQ(yes.top, no.top);
    EXPECT_EQ(game.platform->findText(kPublisherNotice), nullptr);
    for (const auto& [label, button] : {std::pair{"YES", yes}, std::pair{"NO", no}}) {
      const DrawnText* t = game.platform->findText(label);
      ASSERT_NE(t, nullptr) << label;
      EXPECT_TRUE(contains(button, t->x, t->y)) << label;
    }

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
    // The history and the way to close it, centred in the box, the history above.
    const Box box = boxOf(*game.world->first<MessageBox>());
    const DrawnText* history = nullptr;
    for (const DrawnText& t : game.platform->texts)
      if (t.text.rfind("Version", 0) == 0) history = &t;
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->font, 2);
    const DrawnText* close = game.platform->findText("PRESS TO CLOSE");
    ASSERT_NE(close, nullptr);
    for (const DrawnText* t : {history, close}) {
      EXPECT_TRUE(contains(box, t->x, t->y)) << t->text;
      EXPECT_EQ(t->align, Align::Center);
      EXPECT_EQ(t->x, (box.left + box.right) / 2) << t->text;
    }
    EXPECT_LT(history->y, close->y);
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
