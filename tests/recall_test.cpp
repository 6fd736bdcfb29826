// The recall record: what was played, kept across launches, the last 25, damaged files, the text.
#include "game/recall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "bonus/curtains.h"
#include "damaged_files.h"
#include "game/wager.h"
#include "keno_fixture.h"
#include "runtime/ini_store.h"

namespace vk {
namespace {

using test::KenoGame;

// The record's own file as the game reads it.
std::optional<Recall> fileRecord(const test::Game& game) {
  return readRecall(IniStore(game.dir.file(kRecallFile)));
}

// A game as the test played it, from what it set up and what the game state held at the
// settlement; the balance before is the one START was pressed with.
RecallGame played(KenoGame& game, const std::vector<int>& balls, Cents before) {
  const GameState& g = game.g();
  RecallGame r;
  r.time = game.platform->clock;
  r.theme = static_cast<int>(g.theme);
  r.denom = g.denom2;
  r.bet = g.bet;
  r.speed = static_cast<int>(g.speedpick);
  for (int k = 1; k <= 80; ++k)
    if (g.n[static_cast<size_t>(k)] == Marked || g.n[static_cast<size_t>(k)] == Hit)
      r.spots.push_back(k);
  std::copy(balls.begin(), balls.end(), r.balls.begin());
  r.hits = static_cast<int>(g.hit);
  r.paid = g.paid;
  r.before = before;
  r.after = g.credit;
  r.triggered = game.world->exists<BonusActivatedLeft>();
  r.number = g.wins + g.losses;
  return r;
}

// Plays one game on the board as it is; returns it as it should stand in the record.
RecallGame play(KenoGame& game, const std::vector<int>& balls) {
  const Cents before = game.g().credit;
  game.playDraw(balls);
  return played(game, balls, before);
}

TEST(Recall, RecordsEveryGameAndFreeGameAsItWasPlayedAndKeepsItAcrossLaunches) {
  KenoGame game(3);
  game.g().credit = 5000;
  Recall want;
  game.platform->clock = {2026, 12, 24, 21, 5, 9};
  game.bet(2);
  game.markFirst(4);
  want.games.push_back(play(game, KenoGame::drawFor(2, false)));  // pays 2 x 1
  game.platform->clock.minute = 6;
  want.games.push_back(play(game, KenoGame::drawFor(0, false)));
  EXPECT_EQ(want.games[0].paid, 2);
  EXPECT_EQ(want.games[1].paid, 0);
  ASSERT_EQ(fileRecord(game)->games, want.games);

  // A bonus: the triggering game, its twelve free games, then the total once credited.
  game.platform->clock.minute = 7;
  want.games.push_back(play(game, KenoGame::drawFor(3, true)));
  ASSERT_TRUE(want.games.back().triggered);
  RecallGame& trigger = want.games.back();
  const std::vector<int> freeHits{0, 2, 1, 4, 0, 0, 3, 2, 0, 1, 0, 2};
  for (size_t i = 0; i < freeHits.size(); ++i) {
    const std::vector<int> balls = KenoGame::drawFor(freeHits[i], false);
    game.queue(balls);
    game.until([&] { return game.g().spins == static_cast<std::int64_t>(i) + 1; }, 5000);
    RecallFreeGame f;
    f.time = game.platform->clock;
    std::copy(balls.begin(), balls.end(), f.balls.begin());
    f.hits = static_cast<int>(game.g().hit);
    f.paid = game.g().paid;
    trigger.freeGames.push_back(f);
    EXPECT_EQ(fileRecord(game)->games.back(), trigger) << "free game " << i + 1;
    game.platform->clock.second = static_cast<int>(i) + 10;
  }
  game.until([&] { return game.g().ispicking() == 0; }, 20000);
  trigger.bonusTotal = game.g().paid - game.g().paid2;  // PAID shows the game's and the bonus's
  EXPECT_EQ(trigger.bonusTotal, 2 * 2 * (1 + 39 + 5 + 1 + 1));  // 2, 4, 3, 2 and 2 hits paid
  ASSERT_EQ(fileRecord(game)->games, want.games);

  // The game after the bonus carries on the numbering; the record survives a relaunch whole.
  game.platform->clock.hour = 22;
  want.games.push_back(play(game, KenoGame::drawFor(1, false)));
  EXPECT_EQ(want.games.back().number, 4);
  const Recall before = *fileRecord(game);
  EXPECT_EQ(before.games, want.games);
  const std::string bytes = test::readFile(game.dir.file(kRecallFile));
  auto again = makeWorld(*game.platform, game.random, game.savePath());
  launch(*again);
  again->frame();
  EXPECT_EQ(loadRecall(*again), before);
  EXPECT_EQ(test::readFile(game.dir.file(kRecallFile)), bytes) << "a launch rewrote the record";
}

TEST(Recall, KeepsTheLast25GamesAndNumbersOnFromTheLifetimeCount) {
  // A player with 40 games already behind them: the first recorded game is their 41st.
  KenoGame game(3, "[prefs]\nfirstlaunch=2\n[fakemoney]\ncredit=100\nwins=15\nlosses=25\n", true);
  game.bet(1);
  game.markFirst(3);
  for (int i = 0; i < 27; ++i) game.playDraw(KenoGame::drawFor(i % 2, false));
  const Recall r = loadRecall(*game.world);
  // The file holds one game more: the 25th the save file had counted when the newest game was
  // written, so that a kill before the newest reached the save file still leaves 25 to show.
  EXPECT_EQ(fileRecord(game)->games.size(), 26u);
  EXPECT_EQ(fileRecord(game)->games.front().number, 42);
  ASSERT_EQ(r.games.size(), 25u);
  EXPECT_EQ(r.games.front().number, 43);
  EXPECT_EQ(r.games.back().number, 67);
  EXPECT_EQ(r.next, 68);
  for (size_t i = 0; i < r.games.size(); ++i)
    EXPECT_EQ(r.games[i].hits, static_cast<int>((i + 2) % 2)) << i;
}

// A free game's win with the save file's count of them at its limit: the record's header holds
// the count as the save file does, so the next launch reads the record back.
TEST(Recall, CountsAtTheSaveFilesLimitStayThereInTheRecordsHeader) {
  const std::string limit = std::to_string(kStoredLimit);
  KenoGame game(3,
                "[prefs]\nfirstlaunch=2\n[fakemoney]\ncredit=100\nbonuswins=" + limit +
                    "\ngooseeggs=" + limit + "\nwins=" + limit + "\nlosses=" + limit + "\n",
                true);
  game.bet(1);
  game.markFirst(4);
  testing::internal::CaptureStderr();
  game.playDraw(KenoGame::drawFor(3, true));  // the bonus
  ASSERT_TRUE(game.world->exists<BonusActivatedLeft>());
  for (int i = 0; i < kRecallFreeGames; ++i) {
    game.queue(KenoGame::drawFor(i % 2 ? 0 : 2, false));  // every other one a win
    game.until([&] { return game.g().spins == i + 1; }, 5000);
  }
  game.until([&] { return game.g().ispicking() == 0; }, 20000);
  testing::internal::GetCapturedStderr();
  const std::string text = test::readFile(game.dir.file(kRecallFile));
  for (const char* key : {"savedgames=", "savedbonuswins=", "savedgooseeggs=", "number="})
    EXPECT_NE(text.find(std::string("\n") + key + limit + "\n"), std::string::npos) << key;
  auto again = makeWorld(*game.platform, game.random, game.savePath());
  testing::internal::CaptureStderr();
  launch(*again);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const Recall r = loadRecall(*again);
  ASSERT_EQ(r.games.size(), 1u);
  EXPECT_EQ(r.games[0].freeGames.size(), static_cast<size_t>(kRecallFreeGames));
}

TEST(Recall, LeavingDuringTheBonusLeavesItsTotalUncredited) {
  KenoGame game(3);
  game.g().credit = 5000;
  game.bet(1);
  game.markFirst(5);
  game.playDraw(KenoGame::drawFor(3, true));
  for (int i = 0; i < 3; ++i) game.queue(KenoGame::drawFor(0, false));
  game.until([&] { return game.g().spins == 3; }, 5000);
  game.tap("HomeButton");
  const RecallGame g = fileRecord(game)->games.back();
  EXPECT_TRUE(g.triggered);
  EXPECT_EQ(g.freeGames.size(), 3u);
  EXPECT_EQ(g.bonusTotal, kNotCredited);
  EXPECT_NE(recallText(*fileRecord(game)).find("triggered, not credited"), std::string::npos);
}

// A record of one game, to damage by hand.
TEST(Recall, AGamePlayedWhileTheDiskIsFullReachesTheFileAtTheNextWrite) {
  KenoGame game(3);
  game.bet(1);
  game.markFirst(3);
  Recall want;
  want.games.push_back(play(game, KenoGame::drawFor(2, false)));
  game.world->failSaveWrites(true);
  want.games.push_back(play(game, KenoGame::drawFor(1, false)));
  ASSERT_EQ(fileRecord(game)->games.size(), 1u);  // the old file stands
  game.world->failSaveWrites(false);
  want.games.push_back(play(game, KenoGame::drawFor(0, false)));
  const Recall r = *fileRecord(game);
  ASSERT_EQ(r.games.size(), 3u);
  for (size_t i = 0; i < r.games.size(); ++i) {
    EXPECT_EQ(r.games[i].number, want.games[i].number) << i;
    EXPECT_EQ(r.games[i].balls, want.games[i].balls) << i;
  }
}

// The game holds the whole record: a file damaged, replaced or removed under it is written over
// whole at the next settlement, and a file still there but not the game's is said once.
TEST(Recall, AFileChangedUnderTheRunningGameGetsTheWholeRecordBackAtTheNextWrite) {
  const struct {
    const char* what;
    void (*change)(const std::string& path);
    bool said;
  } cases[] = {
      {"damaged",
       [](const std::string& p) { test::writeFile(p, "[recall]\nversion=1\ngames=3\n"); }, true},
      {"an empty record put in its place",
       [](const std::string& p) { test::writeFile(p, "[recall]\nversion=1\nnext=1\ngames=0\n"); },
       true},
      {"removed", [](const std::string& p) { std::filesystem::remove(p); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KenoGame game(3);
    game.bet(1);
    game.markFirst(3);
    for (int i = 0; i < 2; ++i) game.playDraw(KenoGame::drawFor(i, false));
    c.change(game.dir.file(kRecallFile));
    testing::internal::CaptureStderr();
    game.playDraw(KenoGame::drawFor(2, false));
    game.playDraw(KenoGame::drawFor(0, false));
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string says = "was changed by something else";
    EXPECT_EQ(err.find(says) != std::string::npos, c.said) << err;
    EXPECT_EQ(err.find(says, err.find(says) + 1), std::string::npos) << "said twice: " << err;
    const std::optional<Recall> r = fileRecord(game);
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->games.size(), 4u);
    for (size_t i = 0; i < r->games.size(); ++i) EXPECT_EQ(r->games[i].number, i + 1) << i;
  }
}

// A free game's balances are the same in the text as on the RECALL screen: the twelfth's
// "balance after" is the balance with the bonus total credited.
TEST(Recall, TheTextGivesAFreeGamesBalancesAsTheScreenDoes) {
  RecallGame g;
  g.denom = 5;
  g.before = 1000;
  g.after = 1234;
  g.triggered = true;
  g.freeGames.resize(kRecallFreeGames);
  g.bonusTotal = 10;
  for (int k = 0; k < kRecallFreeGames; ++k) {
    EXPECT_EQ(balanceBefore(g, k), 1234) << k;
    EXPECT_EQ(balanceAfter(g, k), k + 1 == kRecallFreeGames ? 1284 : 1234) << k;
  }
  Recall r;
  r.games.push_back(g);
  std::stringstream in(recallText(r));
  std::vector<std::string> afterColumn;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cols;
    std::stringstream l(line);
    for (std::string c; std::getline(l, c, '\t');) cols.push_back(c);
    afterColumn.push_back(cols.size() > 14 ? cols[14] : "");
  }
  ASSERT_EQ(afterColumn.size(), 2u + kRecallFreeGames);
  EXPECT_EQ(afterColumn[0], "balance after");
  EXPECT_EQ(afterColumn[1], "12.34");
  EXPECT_EQ(afterColumn[12], "12.34");  // free game 11
  EXPECT_EQ(afterColumn[13], "12.84");  // free game 12, with the total of 10 credits of 5 cents
  g.bonusTotal = kNotCredited;          // a bonus left before its end never credits it
  EXPECT_EQ(balanceAfter(g, kRecallFreeGames - 1), 1234);
}

std::string oneGameRecord() {
  KenoGame game(3);
  game.bet(1);
  game.markFirst(3);
  game.playDraw(KenoGame::drawFor(2, false));
  return test::readFile(game.dir.file(kRecallFile));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(Recall, ADamagedFileStartsAfreshWithOneMessageAndTheGameGoesOn) {
  const std::string good = oneGameRecord();
  std::vector<std::pair<std::string, std::string>> cases = test::damagedFileTexts();
  cases.erase(std::remove_if(cases.begin(), cases.end(), [](auto& c) { return c.second.empty(); }),
              cases.end());
  cases.insert(cases.end(), {
                                {"cut short", good.substr(0, good.size() / 2)},
                                {"a ball changed", replaced(good, "ball1=1\n", "ball1=79\n")},
                                {"a payout raised", replaced(good, "paid=3\n", "paid=300\n")},
                                {"a balance changed", replaced(good, "after=", "after=1")},
                                {"more games than it holds", replaced(good, "games=1", "games=2")},
                                {"a newer version", replaced(good, "version=1", "version=2")},
                                {"a left round that paid",
                                 replaced(good, "bonus=0\n", "bonus=0\nleft=1\ndrawn=20\n")},
                                {"a number beyond the save file's limit",
                                 replaced(replaced(good, "next=2", "next=1000000000000000002"),
                                          "number=1", "number=1000000000000000001")},
                            });
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    test::Game game;
    const std::string path = game.dir.file(kRecallFile);
    test::writeFile(path, text);
    testing::internal::CaptureStderr();
    game.world = makeWorld(*game.platform, game.random, game.savePath());  // the next launch
    launch(*game.world);
    const std::optional<Recall> fresh = readRecall(IniStore(path));
    // The game goes on, and its games are kept again from the first.
    game.tap("Go");
    game.tap("BetOne");
    for (int k = 1; k <= 3; ++k) game.tap("Normal" + std::to_string(k));
    game.random.push(0);
    game.tap("StartRoll");
    game.until([&] { return game.g().ispicking() == 0 || game.world->exists<CurtainHalf>(); });
    const std::string err = testing::internal::GetCapturedStderr();
    const size_t said = err.find("could not be read; it starts afresh");
    EXPECT_NE(said, std::string::npos) << err;
    EXPECT_EQ(err.find("afresh", err.find("afresh", said) + 1), std::string::npos) << "said twice";
    ASSERT_TRUE(fresh.has_value()) << "the damaged file was left in place";
    EXPECT_TRUE(fresh->games.empty());
    const std::optional<Recall> now = readRecall(IniStore(path));
    ASSERT_TRUE(now.has_value());
    ASSERT_EQ(now->games.size(), 1u);
    EXPECT_EQ(now->games[0].number, 1);
    EXPECT_EQ(now->games[0].balls[0], 1);
  }
}

TEST(Recall, TheTextHasAHeaderAndOneTabSeparatedLineAGame) {
  Recall r;
  RecallGame g;
  g.number = 7;
  g.time = {2026, 3, 4, 5, 6, 7};
  g.theme = 2;
  g.denom = 25;
  g.bet = 2;
  g.speed = 2;
  g.spots = {5, 10, 15};
  g.balls = {5, 10, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21};
  g.hits = 2;
  g.paid = 6;
  g.before = 1000;
  g.after = 1000 - 50 + 150;
  ASSERT_TRUE(consistent(g));
  r.games.push_back(g);
  const std::string text = recallText(r);
  const size_t eol = text.find('\n');
  EXPECT_EQ(text.substr(0, 5), "game\t");
  EXPECT_EQ(
      text.substr(eol + 1),
      "7\t\t2026-03-04 05:06:07\tHorror\t25\t2\t3\t5 10 15\t"
      "5 10 1 2 3 4 6 7 8 9 11 12 13 14 16 17 18 19 20 21\t2\t5 10\t6\t1.50\t10\t11\tnone\t\n");
}

}  // namespace
}  // namespace vk
