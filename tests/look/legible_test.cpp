// Every text the game writes, in every moment of play the screenshots show, measured with the
// fonts it ships: capitals tall enough for a phone, on the screen, clear of each other, inside
// the box it is written in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/celebration.h"
#include "keno_fixture.h"
#include "look_fonts.h"
#include "screens/recall_screen.h"
#include "state/game_state.h"

namespace vk {
namespace {

using look::fonts;
using test::Game;
using test::KenoGame;

// A phone held sideways shows the 960 x 640 screen about 412 px tall: 12 px capitals become 7.7,
// the least that still reads.
constexpr int kLeastCapitals = 12;

void playTen(Game& game, int hits, bool lastHits) {
  auto& k = static_cast<KenoGame&>(game);
  k.bet(10);
  k.markFirst(10);
  k.playDraw(KenoGame::drawFor(hits, lastHits));
}

void openRecall(Game& game) {
  if (game.world->screen() == ClassicRoom) game.tap("HomeButton");
  game.tap("Recall");
  game.frames(2);
}

struct Moment {
  const char* name;
  bool onGameScreen;  // starts on the game screen (a KenoGame), else on the title screen
  bool layered;       // a dialog or curtain lies over other texts, so they may meet under it
  std::function<void(Game&)> reach;
};

const std::vector<Moment>& moments() {
  static const std::vector<Moment> all{
      {"title", false, false, [](Game& g) { g.frames(5); }},
      {"welcome box", false, true,
       [](Game& g) {
         g.tap("Play");
         g.frames(3);
       }},
      {"statistics", false, false,
       [](Game& g) {
         g.tap("Play");
         g.frames(3);
         g.tap("MessageBox");
         g.frames(2);
       }},
      {"help", false, true,
       [](Game& g) {
         g.tap("Info");
         g.frames(3);
       }},
      {"help closed", false, false,
       [](Game& g) {
         g.tap("Info");
         g.frames(3);
         g.tap("MessageBox");
         g.frames(2);
       }},
      {"recall, empty", false, false, [](Game& g) { openRecall(g); }},
      {"game ready", true, false,
       [](Game& g) {
         auto& k = static_cast<KenoGame&>(g);
         k.bet(1);
         k.mark({7, 23, 38, 44, 61});
       }},
      {"game drawing", true, false,
       [](Game& g) {
         auto& k = static_cast<KenoGame&>(g);
         k.bet(10);
         k.markFirst(10);
         k.queue(KenoGame::drawFor(4, false));
         k.tap("StartRoll");
         k.until([&] { return k.g().marked >= 8; });
       }},
      {"small win", true, false, [](Game& g) { playTen(g, 5, false); }},
      {"jackpot, on the whole screen", true, true,
       [](Game& g) {
         playTen(g, 9, false);
         g.frames(30);
       }},
      {"jackpot, after its moment", true, false,
       [](Game& g) {
         playTen(g, 9, false);
         g.until([&] { return !g.world->first<WinShow>()->onWholeScreen(); });
       }},
      {"lost game", true, false, [](Game& g) { playTen(g, 2, false); }},
      {"bonus curtain", true, true, [](Game& g) { playTen(g, 5, true); }},
      {"bonus game", true, false,
       [](Game& g) {
         playTen(g, 5, true);
         g.until([&] { return g.g().bonusauto() == 1 && g.g().marked >= 10; });
       }},
      {"recall, a game", true, false,
       [](Game& g) {
         playTen(g, 5, false);
         openRecall(g);
       }},
      {"recall, a bonus", true, false,
       [](Game& g) {
         playTen(g, 5, true);
         g.until([&] { return g.g().ispicking() == 0; });
         openRecall(g);
         g.tap("FreeGame4");
       }},
  };
  return all;
}

bool meet(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool inside(const Box& in, const Box& out) {
  return in.left >= out.left && in.right <= out.right && in.top >= out.top &&
         in.bottom <= out.bottom;
}

TEST(Legible, EveryTextHasCapitalsAPhoneReadsAndKeepsClearOfTheOthers) {
  for (const char* theme : {"1", "2"})
    for (const Moment& m : moments()) {
      SCOPED_TRACE(std::string(m.name) + ", theme " + theme);
      const std::string save = std::string("[prefs]\ntheme=") + theme + "\n";
      std::unique_ptr<Game> game = m.onGameScreen ? std::make_unique<KenoGame>(3, save, true)
                                                  : std::make_unique<Game>(save, true);
      m.reach(*game);
      const std::vector<DrawnText> texts = game->platform->texts;
      ASSERT_FALSE(texts.empty());
      std::vector<Box> boxes;
      for (const DrawnText& t : texts) {
        EXPECT_GE(fonts().capHeight(t.face), kLeastCapitals) << '"' << t.text << '"';
        const Box b = fonts().ink(t);
        EXPECT_TRUE(inside(b, {0, 0, 960, 640})) << '"' << t.text << "\" runs off the screen";
        boxes.push_back(b);
      }
      for (size_t i = 0; i < texts.size() && !m.layered; ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
          EXPECT_FALSE(meet(boxes[i], boxes[j]))
              << '"' << texts[i].text << "\" runs into \"" << texts[j].text << '"';
        }
      // The free games' table: each figure inside its column's box.
      const ControllerRecall* recall = game->world->first<ControllerRecall>();
      game->world->each<FreeGamePick>([&](FreeGamePick& pick) {
        Box column;
        if (!recall->hasFreeGame(std::stoi(pick.name().substr(8)) - 1) || !pick.box(column)) return;
        for (size_t i = 0; i < texts.size(); ++i) {
          if (!meet(boxes[i], column)) continue;
          EXPECT_TRUE(inside(boxes[i], column)) << '"' << texts[i].text << "\" leaves its box";
        }
      });
    }
}

}  // namespace
}  // namespace vk
