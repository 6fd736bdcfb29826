// The save file and the recall agree after a kill at any file replace of a session with a bonus:
// what the save file counts, the record shows, and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "faulty_files.h"
#include "game/recall.h"
#include "keno_fixture.h"
#include "state/save_file.h"

namespace vk {
namespace {

// The file calls of a program killed just after its nth replace: from then on nothing it does
// reaches the disk. n = 0 never dies, and counts the replaces.
class KilledFiles : public test::RealFiles {
 public:
  explicit KilledFiles(int n) : dieAfter_(n) {}
  int replaces() const { return replaces_; }
  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    taken = false;
    return dead() ? kNoFile : RealFiles::createExclusive(path, mode, taken);
  }
  bool rename(const std::string& from, const std::string& to) override {
    if (dead() || !RealFiles::rename(from, to)) return false;
    ++replaces_;
    return true;
  }
  bool removeFile(const std::string& path) override {
    return !dead() && RealFiles::removeFile(path);
  }

 private:
  bool dead() const { return dieAfter_ > 0 && replaces_ >= dieAfter_; }
  int dieAfter_;
  int replaces_ = 0;
};

constexpr int kSpots = 4;
constexpr Cents kStake = 2;  // two credits of one cent

// Three games on four spots, the second with a bonus whose free games win now and then.
void playSession(test::Game& game) {
  game.tap("Go");
  for (int i = 0; i < 2; ++i) game.tap("BetOne");
  for (int k = 1; k <= kSpots; ++k) game.tap("Normal" + std::to_string(k));
  auto queue = [&](const std::vector<int>& balls) {
    for (int b : balls) game.random.push(static_cast<std::uint32_t>(b - 1));
  };
  auto play = [&] {
    game.tap("StartRoll");
    game.until([&] { return game.g().ispicking() == 0; }, 20000);
  };
  queue(test::KenoGame::drawFor(2, false));
  play();
  queue(test::KenoGame::drawFor(3, true));
  for (int h : {0, 2, 0, 3, 0, 0, 1, 0, 2, 0, 0, 4}) queue(test::KenoGame::drawFor(h, false));
  play();
  queue(test::KenoGame::drawFor(0, false));
  play();
}

// Everything the save file counts against what the record shows, from a session on a fresh
// folder; "" when they agree.
std::string disagreement(const GameState& g, const Recall& r) {
  if (r.games.empty()) return g.wins + g.losses == 0 ? "" : "the record lacks every game";
  std::int64_t overall = 0, bonusWins = 0, gooseEggs = 0;
  Cents bonusMoney = 0;
  for (size_t i = 0; i < r.games.size(); ++i) {
    const RecallGame& game = r.games[i];
    if (game.number != static_cast<std::int64_t>(i) + 1) return "a game's number skipped";
    overall += game.paid * game.denom - game.stake();
    for (const RecallFreeGame& f : game.freeGames) {
      overall += f.paid * game.denom;
      bonusWins += f.paid > 0;
      bonusMoney += f.paid * game.denom;
    }
    gooseEggs += game.bonusTotal == 0;
  }
  if (r.games.back().number != g.wins + g.losses) return "the newest game against wins + losses";
  if (overall != g.overall) return "overall against the record's games";
  if (bonusWins != g.bonuswins || bonusMoney != g.bonuscredits) return "the free games' wins";
  if (gooseEggs != g.gooseeggs) return "goose eggs against the totals credited";
  // The balance is the newest game's, with its bonus total when credited, less the stake of a
  // game started since whose settlement was never saved.
  const RecallGame& newest = r.games.back();
  const Cents credited = newest.bonusTotal == kNotCredited ? 0 : newest.bonusTotal * newest.denom;
  const Cents balance = newest.after + credited;
  if (g.credit != balance && g.credit != balance - kStake) return "the balance against the record";
  return "";
}

// What the real program's --recall prints of the game's folder, before any launch has mended it.
std::string printedRecall(const test::Game& game) {
  const std::string printed = game.dir.file("printed.txt");
  const std::string cmd = "'" VK_BINARY "' --save-dir '" + game.dir.path().string() +
                          "' --recall >'" + printed + "' 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return test::readFile(printed);
}

TEST(RecallAgreement, AKillAtEveryReplaceOfASessionWithABonusLeavesBothFilesAgreeing) {
  int replaces = 0;
  {
    KilledFiles counting(0);
    test::Game game("", false, [&](test::Game& g) { g.world->useFiles(counting); });
    playSession(game);
    ASSERT_GE(game.g().bonuses, 1) << "the session has no bonus";
    ASSERT_EQ(game.g().wins + game.g().losses, 3);
    replaces = counting.replaces();
  }
  ASSERT_GT(replaces, 30) << "fewer replaces than the session's write points";
  int fixedUp = 0;
  for (int k = 1; k <= replaces; ++k) {
    SCOPED_TRACE("killed after replace " + std::to_string(k));
    KilledFiles killed(k);
    testing::internal::CaptureStderr();  // the writes that fail after the kill say so
    test::Game game("", false, [&](test::Game& g) { g.world->useFiles(killed); });
    playSession(game);
    testing::internal::GetCapturedStderr();
    const std::string printed = printedRecall(game);

    // The next launch, on what reached the disk.
    HeadlessPlatform platform(game.dir.path().string() + "/");
    SeededRandom random(1);
    auto next = makeWorld(platform, random, game.savePath());
    testing::internal::CaptureStderr();
    launch(*next);
    next->frame();
    const std::string said = testing::internal::GetCapturedStderr();
    fixedUp += !said.empty();
    EXPECT_EQ(disagreement(next->state(), loadRecall(*next)), "") << said;
    EXPECT_EQ(printed, recallText(loadRecall(*next)));
    // And the launch after it finds nothing more to mend.
    auto again = makeWorld(platform, random, game.savePath());
    testing::internal::CaptureStderr();
    launch(*again);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(loadRecall(*again), loadRecall(*next));
  }
  EXPECT_GE(fixedUp, 3) << "no kill fell between a game's two writes";
  RecordProperty("replaces", replaces);
  RecordProperty("launchesThatMended", fixedUp);
}

// A program killed just after its nth replace of the record: the save file's write of that
// game never comes.
class KilledAtRecord final : public test::RealFiles {
 public:
  explicit KilledAtRecord(int n) : n_(n) {}
  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    taken = false;
    return dead_ ? kNoFile : RealFiles::createExclusive(path, mode, taken);
  }
  bool rename(const std::string& from, const std::string& to) override {
    if (dead_ || !RealFiles::rename(from, to)) return false;
    dead_ = to.ends_with(kRecallFile) && --n_ == 0;
    return true;
  }

 private:
  int n_;
  bool dead_ = false;
};

// Game 26 written to the record, pushing game 1 out of the last 25, and never to the save file:
// the next launch still shows the 25 games the save file counts.
TEST(RecallAgreement, AKillBetweenTheWritesOfGame26StillShowsEveryGameTheSaveFileCounts) {
  KilledAtRecord killed(26);
  testing::internal::CaptureStderr();
  test::Game game("", false, [&](test::Game& g) { g.world->useFiles(killed); });
  game.tap("Go");
  for (int i = 0; i < 2; ++i) game.tap("BetOne");  // kStake
  for (int k = 1; k <= kSpots; ++k) game.tap("Normal" + std::to_string(k));
  for (int i = 0; i < 26; ++i) {
    for (int b : test::KenoGame::drawFor(0, false))
      game.random.push(static_cast<std::uint32_t>(b - 1));
    game.tap("StartRoll");
    game.until([&] { return game.g().ispicking() == 0; }, 20000);
  }
  testing::internal::GetCapturedStderr();
  const std::string printed = printedRecall(game);

  HeadlessPlatform platform(game.dir.path().string() + "/");
  SeededRandom random(1);
  auto next = makeWorld(platform, random, game.savePath());
  testing::internal::CaptureStderr();
  launch(*next);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("settlement of game 26"), std::string::npos) << said;
  ASSERT_EQ(next->state().losses, 25);
  const Recall shown = loadRecall(*next);
  ASSERT_EQ(shown.games.size(), 25u);
  EXPECT_EQ(shown.games.front().number, 1);
  EXPECT_EQ(disagreement(next->state(), shown), "");
  EXPECT_EQ(printed, recallText(shown));
}

}  // namespace
}  // namespace vk
