// The record against the save file through the real program: whole numbers at every count, the
// record following the save file, lying headers, files larger than the game reads.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "bonus/curtains.h"
#include "game/recall.h"
#include "harness.h"
#include "state/save_file.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string out, err;
};

// The real program in dir on the save folder dir/save, its output and errors kept.
Ran run(const test::TempDir& dir, const std::string& args) {
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" VK_BINARY
                          "' --save-dir save " +
                          args + " >out.txt 2>err.txt";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(dir.file("out.txt")),
          test::readFile(dir.file("err.txt"))};
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Three spots, one game from the title (at the fastest draw: see saveWith).
const std::string kGame =
    "1 tap Go\n3 tap BetOne\n5 tap Normal1\n6 tap Normal2\n7 tap Normal3\n12 tap StartRoll\n";
constexpr int kGameFrames = 400;

// A seed whose game ends without a bonus, from a save file holding `save`.
std::uint64_t plainSeed() {
  static const std::uint64_t seed = [] {
    for (std::uint64_t s = 1;; ++s) {
      bool bonus = false;
      test::playScript(kGame, s, kGameFrames,
                       [&](KenoWorld& w) { bonus = bonus || w.exists<CurtainHalf>(); });
      if (!bonus) return s;
    }
  }();
  return seed;
}

// One launch that plays one game.
Ran playGame(const test::TempDir& dir) {
  test::writeFile(dir.file("play.txt"), kGame);
  return run(dir, "--seed " + std::to_string(plainSeed()) + " --frames " +
                      std::to_string(kGameFrames) + " --unpaced --input play.txt");
}

// One launch that plays one game on a save file it cannot read: a first launch's title.
Ran playFirstGame(const test::TempDir& dir) {
  test::writeFile(dir.file("first.txt"),
                  "1 tap Play\n10 back\n14 tap Go\n16 tap BetOne\n17 tap Normal1\n"
                  "18 tap Normal2\n19 tap Normal3\n20 tap StartRoll\n");
  return run(dir,
             "--seed 1 --frames 1300 --unpaced --input first.txt --dump-state first-state.txt");
}

// A whole number the text holds after "\nkey=", or -1.
long long valueOf(const std::string& text, const std::string& key) {
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return -1;
  return std::stoll(text.substr(at + key.size() + 2));
}

std::string saveWith(const std::string& fakemoney) {
  return "[prefs]\nfirstlaunch=2\nspeedpick=3\n[fakemoney]\ncredit=100\n" + fakemoney;
}

// A save folder in dir holding a save file of `fakemoney`'s keys.
void startSave(const test::TempDir& dir, const std::string& fakemoney = "") {
  fs::create_directories(dir.path() / "save");
  test::writeFile(dir.file("save/savedata.ini"), saveWith(fakemoney));
}

// The games --recall prints: its lines less the header.
size_t printedGames(const Ran& r) { return r.status == 0 ? count(r.out, "\n") - 1 : 0; }

// Every value in the record's file is a whole number's digits or a dollar amount: no exponent.
void expectWholeNumbers(const std::string& recall) {
  static const std::regex value("=-?[0-9]+(\\.[0-9]+)?");
  std::istringstream lines(recall);
  for (std::string line; std::getline(lines, line);) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    EXPECT_TRUE(std::regex_match(line.substr(eq), value)) << line;
  }
}

TEST(RecallAndSave, EveryNumberIsWrittenWholeAndReadBackAtEveryCountTheSaveFileKeeps) {
  const struct {
    const char* fakemoney;
    const char* first;   // the first game's number
    const char* second;  // the second's
  } cases[] = {
      {"wins=999999\n", "1000000", "1000001"},
      {"wins=9999999999999998\n", "9999999999999999", "10000000000000000"},
      {"wins=1125899906842624\n", "1125899906842625", "1125899906842626"},  // 2^50
      {"wins=999999999999999999\nlosses=0\n", "1000000000000000000", "1000000000000000000"},
      // Each count at the largest the save file keeps: their sum is held there too.
      {"wins=1000000000000000000\nlosses=1000000000000000000\n", "1000000000000000000",
       "1000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fakemoney);
    test::TempDir dir;
    startSave(dir, c.fakemoney);
    for (int game = 0; game < 2; ++game) ASSERT_EQ(playGame(dir).status, 0);
    const std::string recall = test::readFile(dir.file("save/recall.ini"));
    expectWholeNumbers(recall);
    EXPECT_NE(recall.find("\nnumber=" + std::string(c.second) + "\n"), std::string::npos) << recall;
    EXPECT_LE(valueOf(recall, "next"), kStoredLimit + 1) << recall;
    EXPECT_LE(valueOf(recall, "savedgames"), kStoredLimit) << recall;
    const Ran printed = run(dir, "--recall");
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printedGames(printed), 2u) << printed.out;
    EXPECT_NE(printed.out.find("\n" + std::string(c.first) + "\t"), std::string::npos);
    EXPECT_NE(printed.out.find("\n" + std::string(c.second) + "\t"), std::string::npos);
    EXPECT_EQ(printed.err, "");
  }
}

// A record written before the numbers were kept as digits still loads.
TEST(RecallAndSave, ARecordWithFloatingPointNumbersStillLoads) {
  test::TempDir dir;
  startSave(dir, "wins=999999\n");
  ASSERT_EQ(playGame(dir).status, 0);
  std::string recall = test::readFile(dir.file("save/recall.ini"));
  const auto swap = [&](const std::string& from, const std::string& to) {
    const size_t at = recall.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    recall.replace(at, from.size(), to);
  };
  swap("next=1000001\n", "next=1.000001e+06\n");
  swap("number=1000000\n", "number=1e+06\n");
  test::writeFile(dir.file("save/recall.ini"), recall);
  const Ran printed = run(dir, "--recall");
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printedGames(printed), 1u);
  EXPECT_NE(printed.out.find("\n1000000\t"), std::string::npos) << printed.out;
}

// While the save file cannot be written (a folder at its name), games are played; once it is
// back, the record shows the games it counts and no other, and says so in one line.
TEST(RecallAndSave, GamesTheSaveFileCouldNotTakeAreLeftOutOnceItIsBack) {
  test::TempDir dir;
  startSave(dir);
  for (int game = 0; game < 4; ++game) ASSERT_EQ(playGame(dir).status, 0);
  const std::string save = dir.file("save/savedata.ini");
  const std::string kept = test::readFile(save);
  fs::remove(save);
  fs::create_directory(save);
  for (int game = 0; game < 3; ++game) {
    const Ran played = playFirstGame(dir);
    ASSERT_EQ(played.status, 0);
    const std::string state = test::readFile(dir.file("first-state.txt"));
    EXPECT_EQ(valueOf(state, "wins") + valueOf(state, "losses"), 1) << "no game played";
    EXPECT_NE(played.err.find("could not write the save file"), std::string::npos);
  }
  fs::remove(save);
  test::writeFile(save, kept);

  const Ran printed = run(dir, "--recall");
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printedGames(printed), 4u) << printed.out;
  EXPECT_EQ(count(printed.err, "\n"), 1u) << printed.err;
  EXPECT_NE(printed.err.find("leaves out games 5 to 7"), std::string::npos) << printed.err;
  // The launch mends the file the same way, once.
  ASSERT_EQ(run(dir, "--frames 3 --dump-state state.txt").status, 0);
  const std::string state = test::readFile(dir.file("state.txt"));
  EXPECT_EQ(valueOf(state, "wins") + valueOf(state, "losses"), 4) << state;
  const Ran again = run(dir, "--recall");
  EXPECT_EQ(again.out, printed.out);
  EXPECT_EQ(again.err, "");
  // And the next game takes the number after the save file's count.
  ASSERT_EQ(playGame(dir).status, 0);
  const Ran after = run(dir, "--recall");
  EXPECT_EQ(printedGames(after), 5u);
  EXPECT_NE(after.out.find("\n5\t"), std::string::npos) << after.out;
}

// A header that does not describe the sections under it, or keys given twice: the record starts
// afresh with one line, and the save file is left as it is. A save file older than the record
// by more than a game: the record is mended to it, with one line.
TEST(RecallAndSave, AHeaderThatLiesIsMendedToTheSaveFileOrStartedAfreshWithOneLine) {
  const struct {
    const char* what;
    std::string (*change)(std::string recall);
    const char* said;
    size_t games;  // shown after
  } cases[] = {
      {"one short of the sections present",
       [](std::string r) { return r.replace(r.find("games=3"), 7, "games=2"); },
       "could not be read; it starts afresh", 0},
      {"a key repeated",
       [](std::string r) { return r.replace(r.find("[game2]\n"), 8, "[game2]\nbet=1\n"); },
       "could not be read; it starts afresh", 0},
      {"a section repeated", [](std::string r) { return r + "[game1]\nhits=0\n"; },
       "could not be read; it starts afresh", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    startSave(dir);
    for (int game = 0; game < 3; ++game) ASSERT_EQ(playGame(dir).status, 0);
    const std::string path = dir.file("save/recall.ini");
    test::writeFile(path, c.change(test::readFile(path)));
    const Ran printed = run(dir, "--recall");
    EXPECT_NE(printed.status, 0);
    const Ran launch = run(dir, "--frames 3");
    EXPECT_EQ(count(launch.err, "\n"), 1u) << launch.err;
    EXPECT_NE(launch.err.find(c.said), std::string::npos) << launch.err;
    EXPECT_EQ(printedGames(run(dir, "--recall")), c.games);
  }
  // The save file two games behind the record.
  test::TempDir dir;
  startSave(dir);
  for (int game = 0; game < 1; ++game) ASSERT_EQ(playGame(dir).status, 0);
  const std::string old = test::readFile(dir.file("save/savedata.ini"));
  for (int game = 0; game < 2; ++game) ASSERT_EQ(playGame(dir).status, 0);
  test::writeFile(dir.file("save/savedata.ini"), old);
  const Ran launch = run(dir, "--frames 3");
  EXPECT_EQ(count(launch.err, "\n"), 1u) << launch.err;
  EXPECT_NE(launch.err.find("counts 1 games; the game recall leaves out games 2 to 3"),
            std::string::npos)
      << launch.err;
  EXPECT_EQ(printedGames(run(dir, "--recall")), 1u);
}

// Something that is not a file at recall.ini while games are played: the game says so once.
TEST(RecallAndSave, SomethingInTheRecordsPlaceIsSaidOnceHoweverManyWritesItRefuses) {
  const struct {
    const char* what;
    void (*plant)(const std::string& path);
  } cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    startSave(dir);
    ASSERT_EQ(playGame(dir).status, 0);
    const std::string path = dir.file("save/recall.ini");
    fs::remove(path);
    c.plant(path);
    // Three games in one launch.
    std::string script = kGame;
    for (int g = 1; g < 3; ++g) script += std::to_string(12 + 300 * g) + " tap StartRoll\n";
    test::writeFile(dir.file("play.txt"), script);
    const Ran r = run(dir, "--seed 1 --frames 1000 --unpaced --input play.txt --dump-state s.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string state = test::readFile(dir.file("s.txt"));
    EXPECT_EQ(valueOf(state, "wins") + valueOf(state, "losses"), 4) << state;
    EXPECT_EQ(count(r.err, "was changed by something else"), 1u) << r.err;
    EXPECT_EQ(count(r.err, "could not write"), 1u) << r.err;
  }
}

// The largest of this process's finished children's peak memory, in bytes.
long childrenPeak() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss * 1024L;
}

// A file made 1 GiB long (a hole the file system holds for nothing) after its text.
void growTo1GiB(const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 1L << 30), 0); }

// The save file and the record each 1 GiB (the game's text, then someone else's bytes): the
// game reads no more than its bound of each, keeps every key of its own within it, and says so
// in one line for each file.
TEST(RecallAndSave, FilesLargerThanTheGameReadsAreReadToTheirBoundWithOneLineEach) {
  test::TempDir dir;
  startSave(dir, "wins=7\nlosses=2\n");
  ASSERT_EQ(playGame(dir).status, 0);
  const Ran before = run(dir, "--recall");
  ASSERT_EQ(printedGames(before), 1u);
  growTo1GiB(dir.file("save/savedata.ini"));
  growTo1GiB(dir.file("save/recall.ini"));

  const Ran printed = run(dir, "--recall");
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out, before.out);
  EXPECT_EQ(count(printed.err, "MiB the game reads of it; the rest ("), 2u) << printed.err;
  EXPECT_EQ(count(printed.err, "\n"), 2u) << printed.err;

  const Ran launch = run(dir, "--frames 3 --dump-state state.txt");
  ASSERT_EQ(launch.status, 0) << launch.err;
  EXPECT_LT(childrenPeak(), 200L << 20) << "a 1 GiB file was read whole";
  const std::string state = test::readFile(dir.file("state.txt"));
  EXPECT_EQ(valueOf(state, "wins") + valueOf(state, "losses"), 10) << state;
  EXPECT_EQ(count(launch.err, "is skipped"), 2u) << launch.err;
  EXPECT_EQ(count(launch.err, "\n"), 2u) << launch.err;
  // The launch's writes leave the rest out; the record is as it was.
  EXPECT_LT(fs::file_size(dir.file("save/savedata.ini")), 1u << 20);
  EXPECT_EQ(run(dir, "--recall").out, before.out);
}

// The columns of --recall's line that starts a game or a round, by the header's names.
std::vector<std::string> columns(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string c; std::getline(in, c, '\t');) out.push_back(c);
  return out;
}

// HOME or Back while the balls are drawn: the round keeps its stake taken, and the record shows
// it, between the games before and after it, so that the balances run on from one to the next.
TEST(RecallAndSave, ARoundLeftDuringItsDrawIsShownWithItsStakeAndTheBalancesRunOn) {
  test::TempDir dir;
  startSave(dir);
  ASSERT_EQ(playGame(dir).status, 0);
  // Back, HOME, and the game's window closed (a script's quit) during the draw.
  const std::vector<std::string> leaves = {"back", "tap HomeButton", "quit"};
  for (const std::string& leave : leaves) {
    test::writeFile(dir.file("left.txt"), kGame + "40 " + leave + "\n");
    const Ran left =
        run(dir, "--seed 1 --frames 100 --unpaced --input left.txt --dump-state s.txt");
    ASSERT_EQ(left.status, 0) << left.err;
  }
  const std::string state = test::readFile(dir.file("s.txt"));
  ASSERT_EQ(playGame(dir).status, 0);
  const Ran printed = run(dir, "--recall");
  ASSERT_EQ(printed.status, 0) << printed.err;
  std::istringstream lines(printed.out);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(columns(line));
  const size_t last = leaves.size() + 2;  // the game after the left rounds
  ASSERT_EQ(rows.size(), last + 1) << printed.out;
  const std::vector<std::string>& head = rows[0];
  const auto col = [&](const std::vector<std::string>& row, const std::string& name) {
    const size_t at = static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
    return at < row.size() ? row[at] : std::string("<none>");
  };
  EXPECT_EQ(col(rows[1], "game"), "1");
  EXPECT_EQ(col(rows[last], "game"), "2");
  for (size_t r = 2; r < last; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(col(rows[r], "game"), "");
    EXPECT_EQ(col(rows[r], "bonus"), "left before its draw ended");
    EXPECT_EQ(col(rows[r], "paid credits"), "0");
    const std::string drawn = col(rows[r], "drawn in order");
    EXPECT_FALSE(drawn.empty());
    EXPECT_LT(std::count(drawn.begin(), drawn.end(), ' '), 19) << "the whole draw: " << drawn;
  }
  // Each balance after is the next one's before: the stake of each left round is in the record.
  for (size_t r = 1; r + 1 < rows.size(); ++r)
    EXPECT_EQ(col(rows[r], "balance after"), col(rows[r + 1], "balance before")) << r;
  EXPECT_EQ(col(rows[2], "balance before"), "99.99");
  EXPECT_EQ(col(rows[2], "balance after"), "99.98");
  EXPECT_NE(state.find("\ncredit=99.96\n"), std::string::npos) << state;
  EXPECT_EQ(col(rows[last - 1], "balance after"), "99.96");
  EXPECT_EQ(valueOf(state, "wins") + valueOf(state, "losses"), 1) << "a left round is no game";
}

}  // namespace
}  // namespace vk
