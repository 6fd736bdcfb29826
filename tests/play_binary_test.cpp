// Whole games in the real executable, replayed frame for frame on a headless world to check every
// field.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "bonus/curtains.h"
#include "harness.h"
#include "runtime/input_script.h"
#include "state/save_file.h"

namespace vk {
namespace {

struct Replay : test::Played {
  bool bonusSeen = false;
};

// Plays the script for `frames` frames on a headless world seeded like the executable.
Replay replay(const std::string& script, std::uint64_t seed, int frames) {
  Replay r;
  static_cast<test::Played&>(r) = test::playScript(script, seed, frames, [&](KenoWorld& w) {
    r.bonusSeen = r.bonusSeen || w.exists<CurtainHalf>();
  });
  return r;
}

// Runs the executable on the same script and seed; its dump, save file and screen reader's words
// (--say) must equal the replay's. With a Windows build named (test::windowsGame), it plays the
// same under Wine and must leave the same files, byte for byte, as the native executable.
void expectSameAsBinary(const std::string& script, std::uint64_t seed, int frames,
                        const Replay& expected) {
  const std::string args = "--save-dir save --seed " + std::to_string(seed) + " --frames " +
                           std::to_string(frames) +
                           " --unpaced --input play.txt --dump-state state.txt --say said.txt";
  test::TempDir dir;
  test::writeFile(dir.file("play.txt"), script);
  test::Outcome out = test::runBinary(dir, args);
  ASSERT_EQ(out.status, 0) << out.err;
  const std::string dump = test::readFile(dir.file("state.txt"));
  const std::string save = test::readFile(dir.file("save/savedata.ini"));
  const std::string said = test::readFile(dir.file("said.txt"));
  EXPECT_EQ(dump, expected.dump);
  EXPECT_EQ(save, expected.save);
  EXPECT_EQ(said, expected.said);
  if (!test::windowsGame()) return;
  test::TempDir win;
  test::writeFile(win.file("play.txt"), script);
  out = test::runWindowsBinary(win, args);
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(test::readFile(win.file("state.txt")), dump) << "the Windows build's dump";
  EXPECT_EQ(test::readFile(win.file("save/savedata.ini")), save) << "the Windows build's save";
  EXPECT_EQ(test::readFile(win.file("said.txt")), said) << "the Windows build's words";
}

double field(const std::string& dump, const std::string& name) {
  size_t at = ("\n" + dump).find("\n" + name + "=");
  if (at == std::string::npos) return std::nan("");
  return std::stod(dump.substr(at + name.size() + 1));
}

// Go, BetMax, ten spots, the fastest speed, START.
std::string tenSpotGame() {
  std::string s = "1 tap Go\n3 tap BetMax\n";
  for (int k = 1; k <= 10; ++k)
    s += std::to_string(4 + k) + " tap Normal" + std::to_string(k) + "\n";
  s += "16 tap SpeedPick\n17 tap SpeedPick\n20 tap StartRoll\n";
  return s;
}

TEST(PlayBinary, ATenSpotGameFromTheTitleScreenToItsSettlement) {
  const std::string script = tenSpotGame();
  // A seed whose game ends without a bonus, so the settlement is the last thing that happens.
  std::uint64_t seed = 1;
  Replay r;
  for (;; ++seed) {
    r = replay(script, seed, 400);
    if (!r.bonusSeen) break;
  }
  EXPECT_EQ(field(r.dump, "wins") + field(r.dump, "losses"), 1);
  EXPECT_EQ(field(r.dump, "ball10games"), 1);
  EXPECT_EQ(field(r.dump, "ispicking"), 0);
  EXPECT_EQ(field(r.dump, "gameover"), 1);
  EXPECT_EQ(field(r.dump, "z[1]"), 0);
  EXPECT_EQ(field(r.dump, "speedpick"), 3);
  // The top-up of an empty balance, the stake of ten credits at one cent, and the payout.
  EXPECT_DOUBLE_EQ(field(r.dump, "credit"), 100 - 0.10 + field(r.dump, "paid") / 100.0);
  EXPECT_NE(r.save.find("ball10games=1\n"), std::string::npos) << r.save;
  expectSameAsBinary(script, seed, 400, r);
}

TEST(PlayBinary, ABonusRoundPlayedToItsEnd) {
  const std::string script = tenSpotGame();
  std::uint64_t seed = 1;
  for (; seed < 2000; ++seed)
    if (replay(script, seed, 300).bonusSeen) break;
  ASSERT_LT(seed, 2000u) << "no seed triggers a bonus";
  constexpr int kFrames = 4300;
  Replay r = replay(script, seed, kFrames);
  EXPECT_EQ(field(r.dump, "bonuses"), 1);
  EXPECT_EQ(field(r.dump, "ball10bonuses"), 1);
  EXPECT_EQ(field(r.dump, "bonusauto"), 0);
  EXPECT_EQ(field(r.dump, "ispicking"), 0);
  EXPECT_EQ(field(r.dump, "spins"), 0);
  EXPECT_EQ(field(r.dump, "bonuswins") > 0, field(r.dump, "gooseeggs") == 0);
  // Told by the words alone: the bonus named after the result, twelve free games, the total with
  // the balance the game ends on last.
  const size_t named = r.said.find(" credits. free play bonus: twelve free games at double pay\n");
  ASSERT_NE(named, std::string::npos) << r.said;
  const std::string bonus = r.said.substr(named);
  const std::regex game(R"(\tfree game (\d+) of 12: \d+ hits?, paid (\d+) credits?\n)");
  int games = 0, total = 0;
  for (std::sregex_iterator m(bonus.begin(), bonus.end(), game), end; m != end; ++m) {
    EXPECT_EQ(std::stoi((*m)[1]), ++games);
    total += std::stoi((*m)[2]);
  }
  EXPECT_EQ(games, 12) << bonus;
  EXPECT_TRUE(bonus.ends_with(
      "\tbonus total " + std::to_string(total) + (total == 1 ? " credit" : " credits") +
      ", balance " + std::to_string(static_cast<int>(field(r.dump, "credits"))) + " credits\n"))
      << bonus;
  expectSameAsBinary(script, seed, kFrames, r);
}

TEST(PlayBinary, GrantThemeAndAGameAreAllInTheSaveFile) {
  const std::string script =
      "1 tap Play\n10 back\n12 tap Horror\n14 tap Go\n16 tap BetOne\n17 tap Normal5\n"
      "18 tap Normal6\n19 tap Normal7\n20 tap StartRoll\n1200 back\n";
  Replay r = replay(script, 42, 1210);
  EXPECT_EQ(field(r.dump, "firstlaunch"), 1);
  EXPECT_EQ(field(r.dump, "theme"), 2);
  EXPECT_EQ(field(r.dump, "bet"), 0);  // Back zeroed it
  EXPECT_EQ(field(r.dump, "wins") + field(r.dump, "losses"), 1);
  EXPECT_NE(r.save.find("theme=2\n"), std::string::npos);
  EXPECT_NE(r.save.find("firstlaunch=1\n"), std::string::npos);
  expectSameAsBinary(script, 42, 1210, r);
}

// The keyboard and a controller through the real program: the title by the arrows and Return,
// the bet and the start by the cabinet keys, the spots by the focus.
TEST(PlayBinary, AGameByTheKeysAndAControllersButtons) {
  const std::string script =
      "1 key down\n3 key return\n5 key keypad enter\n8 pad x\n9 pad y\n10 key return\n"
      "11 key right\n12 pad a\n13 pad dpright\n14 key return\n15 key space\n"
      "1000 pad b\n";
  Replay r = replay(script, 7, 1010);
  EXPECT_EQ(field(r.dump, "wins") + field(r.dump, "losses"), 1);
  EXPECT_EQ(field(r.dump, "numberspicked"), 3);  // marked by the focus
  EXPECT_EQ(field(r.dump, "overall"), -0.10);    // the highest bet, by the controller
  expectSameAsBinary(script, 7, 1010, r);
}

}  // namespace
}  // namespace vk
