// The recall screen: the empty record, stepping by buttons and arrow keys, the board and draw as
// played, a bonus's free games, and a replay that changes no saved byte.
#include "screens/recall_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "game/draw.h"
#include "keno_fixture.h"
#include "runtime/shown.h"
#include "screens/recall_layout.h"
#include "state/save_file.h"

namespace vk {
namespace {

using test::KenoGame;

// The texts of the last frame that start with prefix.
std::vector<std::string> textsStarting(const test::Game& game, const std::string& prefix) {
  std::vector<std::string> out;
  for (const DrawnText& t : game.platform->texts)
    if (t.text.rfind(prefix, 0) == 0) out.push_back(t.text);
  return out;
}

// The game number the screen shows, from its information line; 0 when none.
int shownNumber(const test::Game& game) {
  const std::vector<std::string> info = textsStarting(game, "GAME ");
  return info.empty() ? 0 : std::stoi(info.front().substr(5));
}

int frameOf(const test::Game& game, const char* name) {
  return static_cast<int>(game.world->findByName(name)->frame);
}

void openRecall(test::Game& game) {
  if (game.world->screen() == ClassicRoom) game.tap("HomeButton");
  game.tap("Recall");
  game.frames(1);
  ASSERT_EQ(game.world->screen(), RecallRoom);
}

TEST(RecallScreen, AnEmptyRecordSaysSoAndNothingSteps) {
  test::Game game;
  openRecall(game);
  EXPECT_NE(game.platform->findText("NO GAMES YET"), nullptr);
  game.platform->clearSounds();
  for (const char* button : {"Older", "Newer", "Replay"}) {
    EXPECT_EQ(frameOf(game, button), 1) << button;
    game.tap(button);
  }
  game.world->key(Key::Left);
  game.frames(2);
  EXPECT_TRUE(game.platform->sounds.empty());
  EXPECT_EQ(game.world->screen(), RecallRoom);
  game.back();
  EXPECT_EQ(game.world->screen(), GameStart);
}

TEST(RecallScreen, ShowsTheLatestGameFirstAndStepsByButtonsAndArrowKeys) {
  KenoGame game(3);
  game.bet(1);
  game.markFirst(5);
  for (int hits : {0, 3, 1}) game.playDraw(KenoGame::drawFor(hits, false));
  openRecall(game);
  EXPECT_EQ(shownNumber(game), 3);
  EXPECT_EQ(frameOf(game, "Newer"), 1);
  EXPECT_EQ(frameOf(game, "Older"), 0);

  struct Step {
    std::function<void()> act;
    int shows;
    int sounds;  // MenuSelect: only an accepted step
  };
  const std::vector<Step> steps{
      {[&] { game.tap("Older"); }, 2, 1},          {[&] { game.world->key(Key::Left); }, 1, 1},
      {[&] { game.world->key(Key::Left); }, 1, 0},  // the oldest: nothing older
      {[&] { game.tap("Older"); }, 1, 0},          {[&] { game.world->key(Key::Right); }, 2, 1},
      {[&] { game.tap("Newer"); }, 3, 1},          {[&] { game.world->key(Key::Right); }, 3, 0},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    game.platform->clearSounds();
    steps[i].act();
    game.frames(2);
    EXPECT_EQ(shownNumber(game), steps[i].shows) << "step " << i;
    EXPECT_EQ(game.played(MenuSelect), steps[i].sounds) << "step " << i;
  }
  EXPECT_EQ(frameOf(game, "Older"), 0);
  EXPECT_EQ(frameOf(game, "Newer"), 1);
  game.tap("Return");
  EXPECT_EQ(game.world->screen(), GameStart);
}

// Up and down walk the focus through the screen past what refuses a press now, as on the game
// screen: a greyed OLDER or NEWER is passed over, and so is REPLAY with no game to replay.
TEST(RecallScreen, TheFocusPassesOverTheGreyedButtons) {
  KenoGame game(3);
  game.bet(1);
  game.markFirst(5);
  for (int hits : {0, 3}) game.playDraw(KenoGame::drawFor(hits, false));
  openRecall(game);
  auto walk = [&] {  // the names the focus stops on in two rounds each way
    std::set<std::string> stops;
    for (Key k : {Key::Down, Key::Up})
      for (int i = 0; i < 12; ++i) {
        game.world->key(k);
        game.frames();
        if (const Object* f = game.world->focused()) stops.insert(f->name());
      }
    return stops;
  };
  const struct {
    const char* at;
    Key step;  // to get there from the last
    std::set<std::string> stops;
  } cases[] = {
      {"the newest", Key::Other, {"Older", "Replay", "Return"}},
      {"the oldest", Key::Left, {"Newer", "Replay", "Return"}},
  };
  for (const auto& c : cases) {
    game.world->key(c.step);
    game.frames();
    EXPECT_EQ(walk(), c.stops) << c.at;
  }
  test::Game empty;
  openRecall(empty);
  for (Key k : {Key::Other, Key::Down, Key::Down, Key::Up}) {
    empty.world->key(k);
    empty.frames();
    ASSERT_NE(empty.world->focused(), nullptr);
    EXPECT_EQ(empty.world->focused()->name(), "Return");  // nothing else takes a press
  }
}

TEST(RecallScreen, TheBoardTheDrawOrderAndThePaytableAreTheGamesOwn) {
  KenoGame game(3);
  game.bet(2);
  game.mark({4, 9, 33, 50, 71});
  // Hits 9, 50 and 33 among the misses, the last ball a miss: 3 of 5 pays 2 x 3.
  const std::vector<int> balls{9,  1,  2,  50, 3,  5,  6,  7,  8,  10,
                               11, 33, 12, 13, 14, 15, 16, 17, 18, 80};
  game.playDraw(balls);
  ASSERT_EQ(game.g().paid, 6);
  openRecall(game);

  // Every number's cell in its own state, told apart by the frame of its image.
  namespace L = recall_layout;
  std::map<std::pair<double, double>, int> cells;
  for (const DrawnSprite& s : game.platform->sprites)
    if (s.sprite == sMiniCell) cells[{s.x, s.y}] = s.frame;
  auto cellOf = [&](int k) {
    const int row = (k - 1) / 10;
    const std::pair<double, double> at{
        L::kBoardX + L::kPitchX * ((k - 1) % 10),
        L::kBoardY + L::kPitchY * row + (row >= 4 ? L::kBlockGap : 0)};
    return cells.count(at) ? cells[at] : -1;
  };
  const RecallGame& shown = *game.world->first<ControllerRecall>()->shown();
  int counts[4] = {};
  for (int k = 1; k <= 80; ++k) {
    ASSERT_GE(cellOf(k), 0) << k;
    ++counts[cellOf(k)];
    EXPECT_EQ(cellOf(k), recallCell(shown, k, 20)) << k;
  }
  EXPECT_EQ(counts[Marked], 2);  // 4 and 71
  EXPECT_EQ(counts[Hit], 3);     // 9, 33, 50
  EXPECT_EQ(counts[Drawn], 17);  // the other balls
  EXPECT_EQ(counts[Unmarked], 58);
  EXPECT_EQ(cellOf(4), Marked);
  EXPECT_EQ(cellOf(33), Hit);
  EXPECT_EQ(cellOf(80), Drawn);
  EXPECT_EQ(cellOf(79), Unmarked);

  // The balls in the order drawn, hits ringed.
  std::vector<int> order;
  for (size_t i = 0; i < balls.size(); ++i) {
    const double x = L::kBallX + L::kBallPitch * static_cast<double>(i % 10);
    const double y = L::kBallY[i / 10];
    const std::string drawn = game.textAt(x, y - 8);
    ASSERT_FALSE(drawn.empty()) << i;
    order.push_back(std::stoi(drawn));
  }
  EXPECT_EQ(order, balls);
  int ringed = 0;
  for (const DrawnSprite& s : game.platform->sprites)
    ringed += s.sprite == sMiniBall && s.frame == 1;
  EXPECT_EQ(ringed, 3);

  // The paytable row of 5 spots for the bet, the entry that paid boxed.
  int boxes = 0;
  for (const DrawnSprite& s : game.platform->sprites) {
    if (s.sprite != sPayMark) continue;
    ++boxes;
    EXPECT_EQ(game.textAt(s.x + 27, L::kPayY + 6), "3");
    EXPECT_EQ(game.textAt(s.x + 27, L::kPayY + 28), "6");
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(game.platform->findText("6 ($0.06)"), nullptr);
  EXPECT_NE(game.platform->findText("NO FREE PLAY BONUS IN THIS GAME"), nullptr);
  EXPECT_FALSE(game.world->findByName("FreeGame1")->visible);
}

TEST(RecallScreen, AGameThatTriggeredABonusListsItsTwelveFreeGames) {
  KenoGame game(3);
  game.g().credit = 5000;
  game.bet(1);
  game.markFirst(4);
  game.playDraw(KenoGame::drawFor(2, true));
  for (int i = 0; i < 12; ++i) game.queue(KenoGame::drawFor(i == 5 ? 3 : 0, false));
  game.until([&] { return game.g().ispicking() == 0; }, 20000);
  openRecall(game);
  // The table of free games: a column each, its number, hits and payout one under the other.
  namespace L = recall_layout;
  auto column = [&](int k) {
    const double x = L::kFreeColumnX + L::kFreePitch * (k - 1);
    return game.textAt(x, L::kFreeRowsY) + "/" + game.textAt(x, L::kFreeRowsY + L::kFreeRowPitch) +
           "/" + game.textAt(x, L::kFreeRowsY + 2 * L::kFreeRowPitch);
  };
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(column(k), std::to_string(k) + (k == 6 ? "/3/10" : "/0/0"));  // 5 x 1, doubled
  EXPECT_EQ(column(13), "//");
  EXPECT_NE(game.platform->findText("FREE PLAY BONUS: TOTAL 10 CREDITS ($0.10)"), nullptr);
}

TEST(RecallScreen, AFreeGamePressedInTheTableIsShownOnTheBoardAndReplayed) {
  KenoGame game(3);
  game.g().credit = 5000;
  game.bet(1);
  game.markFirst(4);
  game.playDraw(KenoGame::drawFor(0, false));  // an older game, without a bonus
  const std::vector<int> own = KenoGame::drawFor(2, true);
  game.playDraw(own);
  // The sixth free game hits 3, 2 and 1 among misses of its own.
  const std::vector<int> sixth{3,  40, 41, 2,  42, 43, 44, 45, 1,  46,
                               47, 48, 49, 50, 51, 52, 53, 54, 55, 56};
  for (int i = 0; i < 12; ++i) game.queue(i == 5 ? sixth : KenoGame::drawFor(0, false));
  game.until([&] { return game.g().ispicking() == 0; }, 20000);
  const Cents after = game.g().credit;
  openRecall(game);
  const ControllerRecall& screen = *game.world->first<ControllerRecall>();
  const RecallGame& owner = *screen.shown();
  for (int k = 1; k <= 12; ++k)
    EXPECT_TRUE(game.world->findByName("FreeGame" + std::to_string(k))->visible) << k;

  auto drawOrder = [&] {
    std::vector<int> order;
    for (int b = 0; b < 20; ++b) {
      const std::string t =
          game.textAt(recall_layout::kBallX + recall_layout::kBallPitch * (b % 10),
                      recall_layout::kBallY[b / 10] - 8);
      order.push_back(t.empty() ? 0 : std::stoi(t));
    }
    return order;
  };
  struct Step {
    const char* press;
    int freeGame;  // on the board afterwards
    std::vector<int> balls;
    const char* paid;
    const char* after;
  };
  const std::string balance = "$" + showDollars(after - 10);  // before the total was credited
  const std::vector<Step> steps{
      {"FreeGame6", 5, sixth, "10 ($0.10)", balance.c_str()},
      {"FreeGame12", 11, KenoGame::drawFor(0, false), "0 ($0)", nullptr},    // the total now in
      {"FreeGame12", ControllerRecall::kNoFreeGame, own, nullptr, nullptr},  // pressed again
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press);
    game.tap(step.press);
    game.frames(1);
    EXPECT_EQ(screen.freeGame(), step.freeGame);
    std::vector<int> want(step.balls.begin(), step.balls.end());
    EXPECT_EQ(drawOrder(), want);
    for (int k = 1; k <= 80; ++k)
      ASSERT_EQ(recallCell(*screen.onBoard(), k, 20) == Hit,
                std::find(want.begin(), want.end(), k) != want.end() && k <= 4)
          << k;
    if (step.paid) {
      EXPECT_NE(game.platform->findText(step.paid), nullptr) << step.paid;
    }
    if (step.freeGame == 11) {
      EXPECT_NE(game.platform->findText("$" + showDollars(after)), nullptr);
    } else if (step.after) {
      EXPECT_NE(game.platform->findText(step.after), nullptr) << step.after;
    }
  }
  EXPECT_EQ(&owner, screen.onBoard());

  // The sixth free game's paytable pays double, its entry framed; its replay draws its own balls.
  game.tap("FreeGame6");
  int framed = 0;
  for (const DrawnSprite& sprite : game.platform->sprites) {
    if (sprite.sprite != sPayMark) continue;
    ++framed;
    EXPECT_EQ(game.textAt(sprite.x + 27, recall_layout::kPayY + 28), "10");
  }
  EXPECT_EQ(framed, 1);
  EXPECT_NE(game.platform->findText("PAYS x2"), nullptr);
  game.platform->clearSounds();
  game.tap("Replay");
  // At the bonus round's own pace, not at the triggering game's speed.
  for (int ball = 1; ball <= 20; ++ball) {
    game.frames(freeGameBallInterval());
    ASSERT_EQ(screen.ballsOut(), ball);
  }
  game.until([&] { return !screen.replaying(); }, 2000);
  EXPECT_EQ(game.played(Ding), 3);
  EXPECT_EQ(game.played(Dong), 17);
  EXPECT_EQ(screen.freeGame(), 5);
  // Another game shows its own draw: a free game is never carried to it.
  game.tap("Older");
  EXPECT_EQ(screen.freeGame(), ControllerRecall::kNoFreeGame);
  EXPECT_FALSE(game.world->findByName("FreeGame1")->visible);
}

TEST(RecallScreen, AReplayDrawsAtTheGamesOwnSpeedAndChangesNoSavedByte) {
  KenoGame game(2);  // half a second a ball
  game.bet(1);
  game.markFirst(3);
  const std::vector<int> balls = KenoGame::drawFor(2, false);
  game.playDraw(balls);
  game.playDraw(balls);
  openRecall(game);
  const std::string save = game.saveText();
  const std::string recall = test::readFile(game.dir.file(kRecallFile));
  const std::string state = dumpState(game.g());

  const ControllerRecall& screen = *game.world->first<ControllerRecall>();
  game.platform->clearSounds();
  game.tap("Replay");
  EXPECT_EQ(game.played(MenuSelect), 1);
  EXPECT_EQ(screen.ballsOut(), 0);
  EXPECT_EQ(frameOf(game, "Replay"), 1);
  const int interval = ballInterval(2);
  game.platform->clearSounds();
  for (int ball = 1; ball <= 20; ++ball) {
    game.frames(interval);
    ASSERT_EQ(screen.ballsOut(), ball);
    const bool hit = ball <= 2;
    EXPECT_EQ(game.platform->sounds.back().sound, hit ? Ding : Dong) << ball;
  }
  EXPECT_EQ(game.played(Ding), 2);
  EXPECT_EQ(game.played(Dong), 18);
  game.frames(interval);
  EXPECT_FALSE(screen.replaying());
  EXPECT_EQ(game.played(Win), 1);  // 2 of 3 pays
  EXPECT_EQ(frameOf(game, "Replay"), 0);

  // A replay stopped halfway by a step to the older game: nothing saved or held has changed.
  game.tap("Replay");
  game.frames(3 * interval);
  game.world->key(Key::Left);
  game.frames(1);
  EXPECT_FALSE(screen.replaying());
  EXPECT_EQ(shownNumber(game), 1);
  EXPECT_EQ(dumpState(game.g()), state);
  EXPECT_EQ(game.saveText(), save);
  EXPECT_EQ(test::readFile(game.dir.file(kRecallFile)), recall);
}

// A round left by HOME after five balls: shown after the game before it, with its stake, the
// five balls it drew, and a replay of those five that ends without a result.
TEST(RecallScreen, ARoundLeftDuringItsDrawShowsItsStakeAndTheBallsItDrew) {
  KenoGame game(3);
  game.bet(2);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(2, false));
  const std::vector<int> balls = KenoGame::drawFor(1, false);
  game.queue(balls);
  game.tap("StartRoll");
  game.until([&] { return game.g().marked == 5; });
  game.tap("HomeButton");
  openRecall(game);
  const ControllerRecall& screen = *game.world->first<ControllerRecall>();
  ASSERT_EQ(screen.record().games.size(), 2u);
  EXPECT_NE(game.platform->findText("LEFT BEFORE ITS DRAW ENDED: THE STAKE OF $0.02 STAYS TAKEN, "
                                    "NOTHING PAID"),
            nullptr);
  EXPECT_EQ(textsStarting(game, "LEFT ROUND AFTER GAME 1").size(), 1u);
  EXPECT_NE(game.platform->findText("DRAW ORDER: LEFT AFTER BALL 5 OF 20"), nullptr);
  EXPECT_NE(game.platform->findText("NOTHING, LEFT"), nullptr);
  EXPECT_EQ(screen.ballsOut(), 5);
  for (int k : {1, 61, 62, 63, 64}) EXPECT_NE(recallCell(*screen.shown(), k, 5), Unmarked) << k;
  EXPECT_EQ(recallCell(*screen.shown(), 65, 5), Unmarked);
  game.platform->clearSounds();
  game.tap("Replay");
  game.frames(ballInterval(3) * 7);
  EXPECT_FALSE(screen.replaying());
  EXPECT_EQ(game.played(Ding) + game.played(Dong), 5);
  EXPECT_EQ(game.played(Win), 0);
  // The game before it is one step older.
  game.tap("Older");
  game.frames(1);
  EXPECT_EQ(shownNumber(game), 1);
}

}  // namespace
}  // namespace vk
