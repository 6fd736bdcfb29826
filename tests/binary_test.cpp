// The real executable with SDL's dummy video and audio drivers: a first launch, bad scripts, a bad
// tap, output files that cannot be written or would overwrite the player's files, the recall.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "runtime/decimal.h"
#include "state/save_file.h"

namespace vk {
namespace {

using test::Outcome;
using test::runBinary;

// Width and height from a PNG's IHDR chunk; false when the file is not a PNG.
bool pngSize(const std::string& bytes, unsigned& w, unsigned& h) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&](size_t at) {
    unsigned v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  w = be32(16);
  h = be32(20);
  return true;
}

TEST(Binary, FirstLaunchRunsSixtyFrames) {
  test::TempDir dir;
  Outcome r = runBinary(
      dir, "--save-dir save --frames 60 --unpaced --screenshot shot.png --dump-state state.txt");
  ASSERT_EQ(r.status, 0) << r.err;

  unsigned w = 0, h = 0;
  ASSERT_TRUE(pngSize(test::readFile(dir.file("shot.png")), w, h));
  EXPECT_EQ(w, 960u);
  EXPECT_EQ(h, 640u);

  const std::string dump = "\n" + test::readFile(dir.file("state.txt"));
  for (const char* line :
       {"\ndenom=1\n", "\ncredit=0\n", "\nmusic=1\n", "\nn[1]=0\n", "\nn[80]=0\n"})
    EXPECT_NE(dump.find(line), std::string::npos) << line;

  EXPECT_EQ(test::readFile(dir.file("save/savedata.ini")),
            "[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=1\n");
}

// The program copied out of its folder: without its pictures it says so and stops, instead of
// opening an all-black window.
TEST(Binary, WithoutItsAssetsTheProgramSaysSoAndStops) {
  test::TempDir dir;
  std::filesystem::copy_file(VK_BINARY, dir.file("velmora-keno"));
  Outcome r = test::runProgram(dir, "./velmora-keno", "--save-dir save --frames 10 --unpaced");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot find the game's pictures and sounds: no assets folder beside the "
                       "program in " +
                       dir.path().string()),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("save/savedata.ini")));
}

TEST(Binary, MalformedScriptLineExitsTwoAndLeavesTheSave) {
  test::TempDir dir;
  const std::string save =
      "[prefs]\ndenom=5\nmusic=2\ntheme=2\nspeedpick=3\n\n[stats]\ncredit=12.5\n";
  std::filesystem::create_directories(dir.path() / "save");
  test::writeFile(dir.file("save/savedata.ini"), save);
  test::writeFile(dir.file("bad.txt"), "# taps\n1 tap Go\n2 jump 3 4\n");
  Outcome r = runBinary(
      dir, "--save-dir save --input bad.txt --frames 10 --unpaced --dump-state state.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("bad.txt:3:"), std::string::npos) << r.err;
  EXPECT_EQ(test::readFile(dir.file("save/savedata.ini")), save);
  EXPECT_FALSE(std::filesystem::exists(dir.file("state.txt")));

  EXPECT_EQ(runBinary(dir, "--frames").status, 2);
  EXPECT_EQ(runBinary(dir, "--bogus").status, 2);
  EXPECT_EQ(test::readFile(dir.file("save/savedata.ini")), save);
}

TEST(Binary, TapOfAbsentKindExitsTwoNamingTheLine) {
  test::TempDir dir;
  // StartRoll lives on the game screen, not on the title screen.
  test::writeFile(dir.file("tap.txt"), "3 press 1 1\n\n5 tap StartRoll\n");
  Outcome r = runBinary(
      dir, "--save-dir save --input tap.txt --frames 60 --unpaced --dump-state state.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("tap.txt:3:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("StartRoll"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("state.txt")));
}

// The flags a text names: from --help, each line's first word that starts with "--"; from the
// manual page, the first word of its .B and .BI lines, roff's "\-" read as "-".
std::set<std::string> flagsOf(const std::string& text, bool manual) {
  std::set<std::string> flags;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (manual) {
      if (word != ".B" && word != ".BI") continue;
      words >> word;
      for (size_t at; (at = word.find("\\-")) != std::string::npos;) word.erase(at, 1);
    }
    if (word.rfind("--", 0) == 0) flags.insert(word);
  }
  return flags;
}

TEST(Binary, TheManualPageNamesEveryFlagOfTheHelp) {
  test::TempDir dir;
  const std::string cmd = "cd '" + dir.path().string() + "' && '" VK_BINARY "' --help >help.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  const std::string out = test::readFile(dir.file("help.txt"));
  const std::set<std::string> help = flagsOf(out, false);
  ASSERT_TRUE(help.count("--recall") && help.count("--save-dir")) << out;
  EXPECT_EQ(flagsOf(test::readFile(VK_SOURCE_DIR "/linux/velmora-keno.6"), true), help);
}

// Each line's fields, split where two spaces or more stand, with the runs of spaces in them made
// one.
std::vector<std::string> fieldsOf(const std::string& text) {
  std::vector<std::string> fields;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::string field;
    for (size_t i = 0; i <= line.size(); ++i) {
      const bool end =
          i == line.size() || (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ');
      if (!end) {
        field += line[i];
        continue;
      }
      while (!field.empty() && field.front() == ' ') field.erase(0, 1);
      if (!field.empty()) fields.push_back(field);
      field.clear();
      while (i + 1 < line.size() && line[i + 1] == ' ') ++i;
    }
  }
  return fields;
}

// The manual page lists the same keys and controller buttons, doing the same, as --help does.
TEST(Binary, TheManualPageListsTheControlsOfTheHelp) {
  test::TempDir dir;
  const std::string cmd = "cd '" + dir.path().string() + "' && '" VK_BINARY "' --help >help.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  const std::string help = test::readFile(dir.file("help.txt"));
  const size_t controls = help.find("\nControls");
  ASSERT_NE(controls, std::string::npos) << help;
  const std::vector<std::string> rows = fieldsOf(help.substr(help.find('\n', controls + 1) + 1));
  ASSERT_GT(rows.size(), 20u);
  // The manual's section as one line of words: its text lines, roff's requests left out.
  const std::string page = test::readFile(VK_SOURCE_DIR "/linux/velmora-keno.6");
  const size_t from = page.find(".SH CONTROLS\n");
  ASSERT_NE(from, std::string::npos);
  std::istringstream lines(page.substr(from, page.find("\n.SH ", from + 1) - from));
  std::string manual;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '.') manual += " " + line;
  for (size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.erase(at, 1);
  for (const std::string& row : rows)
    EXPECT_NE(manual.find(" " + row), std::string::npos) << "the manual page lacks: " << row;
}

// The example of the README's section on input scripts, as printed there.
std::string readmeScript() {
  const std::string readme = test::readFile(VK_SOURCE_DIR "/README.md");
  size_t at = readme.find("### Input scripts");
  if (at == std::string::npos) return "";
  at = readme.find("\n    ", at);
  std::string script;
  while (at != std::string::npos && readme.compare(at, 5, "\n    ") == 0) {
    const size_t end = readme.find('\n', at + 1);
    script += readme.substr(at + 5, end - at - 5) + "\n";
    at = end;
  }
  return script;
}

TEST(Binary, TheReadmesInputScriptRunsAsPrinted) {
  test::TempDir dir;
  const std::string script = readmeScript();
  ASSERT_NE(script.find(" # "), std::string::npos) << script;  // with its trailing comments
  test::writeFile(dir.file("script.txt"), script);
  Outcome r = runBinary(dir, "--save-dir save --input script.txt --unpaced --dump-state state.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(test::readFile(dir.file("state.txt")).find("\nn[17]=1\n"), std::string::npos);
}

TEST(Binary, AnInputThatIsNoScriptFileIsRefusedBeforeTheGameStarts) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "folder");
  for (const char* input : {"folder", "/dev/zero"}) {
    SCOPED_TRACE(input);
    Outcome r = runBinary(dir, std::string("--save-dir save --input ") + input +
                                   " --frames 10 --unpaced --dump-state state.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(input), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(input[0] == '/' ? "not a regular file" : "is a folder"), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("save/savedata.ini")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("state.txt")));
  }
}

TEST(Binary, OutputFilesReportWhyTheyFailed) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "folder");
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--screenshot /dev/full", "cannot write /dev/full: No space left on device"},
      {"--dump-state /dev/full", "cannot write /dev/full: No space left on device"},
      {"--screenshot folder", "cannot write folder: Is a directory"},
      {"--dump-state folder", "cannot write folder: Is a directory"},
      {"--say folder", "cannot write folder: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = runBinary(dir, std::string("--save-dir save --frames 5 --unpaced ") + c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// The benchmarks' frame times: a line a presented frame, the draw's balls counted in them, each
// frame's drawing counted and both parts of its time there.
TEST(Binary, FrameTimesTellEachFramesBallAndDrawing) {
  test::TempDir dir;
  test::writeFile(dir.file("draw.txt"),
                  "2 tap Go\n3 tap BetMax\n4 tap Normal1\n5 tap Normal2\n6 tap Normal3\n"
                  "7 tap SpeedPick\n8 tap SpeedPick\n9 tap StartRoll\n");
  Outcome r = runBinary(
      dir, "--save-dir save --input draw.txt --frames 60 --unpaced --frame-times times.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(test::readFile(dir.file("times.txt")));
  unsigned long long frame = 0, last = 0, sprites = 0, texts = 0;
  long long ball = 0, most = 0;
  double own = -1, renderer = -1;
  int count = 0;
  while (lines >> frame >> ball >> sprites >> texts >> own >> renderer) {
    ++count;
    EXPECT_GT(frame, last);
    last = frame;
    most = std::max(most, ball);
    EXPECT_GT(sprites, 0u);
    EXPECT_GE(own, 0);
    EXPECT_GE(renderer, 0);
  }
  EXPECT_EQ(count, 60);
  EXPECT_EQ(last, 60u);
  EXPECT_EQ(most, 4) << "balls every 12 frames from frame 9";
}

// The screen reader's words through the real program: a line a message, its frame, a tab, the
// words; a game by keys, its balls gathered, the game's news 1.5 s apart, the result last.
TEST(Binary, SayWritesEveryMessageWithItsFrame) {
  test::TempDir dir;
  test::writeFile(dir.file("keys.txt"),
                  "2 key down\n20 key return\n40 key m\n60 key return\n80 key right\n"
                  "100 key return\n120 key right\n140 key return\n160 key c\n180 key space\n");
  Outcome r = runBinary(
      dir, "--save-dir save --seed 3 --input keys.txt --frames 1600 --unpaced --say said.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(test::readFile(dir.file("said.txt")));
  std::vector<std::pair<unsigned long long, std::string>> said;
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    said.emplace_back(std::stoull(line.substr(0, tab)), line.substr(tab + 1));
  }
  ASSERT_GE(said.size(), 12u);
  EXPECT_EQ(said[0], (std::pair<unsigned long long, std::string>{2, "PLAY KENO"}));
  EXPECT_EQ(said[8].first, 160u);
  EXPECT_EQ(said[8].second,
            "balance 0 credits at 1\u00a2 a credit, bet 10 credits, 3 spots: 1, 2, 3");
  EXPECT_EQ(said[9].first, 180u);
  // The first ball (frame 225, at the slow speed) waits for the gap after START's answer.
  EXPECT_EQ(said[10].first, 270u);
  EXPECT_TRUE(std::regex_search(said[10].second, std::regex("^balls? 1(: | to )")))
      << said[10].second;
  for (size_t i = 10; i < said.size(); ++i) EXPECT_GE(said[i].first - said[i - 1].first, 90u);
  EXPECT_TRUE(std::regex_search(said.back().second, std::regex(R"((balls \d+ to |ball )20: )")))
      << said.back().second;
  EXPECT_TRUE(std::regex_search(
      said.back().second, std::regex(R"(\. \d+ hits?, paid \d+ credits?, balance \d+ credits$)")))
      << said.back().second;
}

TEST(Binary, AnOutputFileNamingThePlayersFilesIsRefusedBeforeTheGameStarts) {
  test::TempDir dir;
  const std::string save = "[prefs]\ndenom=5\nmusic=2\ntheme=2\nspeedpick=3\n";
  const std::string recall = "[recall]\nversion=1\ngames=0\n";
  std::filesystem::create_directories(dir.path() / "save");
  test::writeFile(dir.file("save/savedata.ini"), save);
  test::writeFile(dir.file("save/recall.ini"), recall);
  std::filesystem::create_symlink(dir.file("save/savedata.ini"), dir.file("link.ini"));
  struct Case {
    const char* path;
    const char* says;
  } cases[] = {{"save/savedata.ini", "names the save file"},
               {"./save/../save/savedata.ini", "names the save file"},
               {"link.ini", "names the save file"},
               {"save/recall.ini", "names the game recall"}};
  for (const char* flag : {"--screenshot", "--dump-state", "--frame-times", "--say"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(flag) + " " + c.path);
      Outcome r = runBinary(
          dir, std::string("--save-dir save --frames 5 --unpaced ") + flag + " " + c.path);
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_EQ(test::readFile(dir.file("save/savedata.ini")), save);
      EXPECT_EQ(test::readFile(dir.file("save/recall.ini")), recall);
    }
  }
  // On a first launch neither file is there yet: a link to either is refused all the same, or
  // the game would make the file in play and write the output through the link over it.
  std::filesystem::create_directories(dir.path() / "fresh");
  std::filesystem::create_symlink(dir.file("fresh/savedata.ini"), dir.file("new-save.ini"));
  std::filesystem::create_symlink("fresh/recall.ini", dir.file("new-recall.ini"));
  for (const char* flag : {"--screenshot", "--dump-state", "--frame-times", "--say"}) {
    for (const auto& [link, says] : {std::pair{"new-save.ini", "names the save file"},
                                     std::pair{"new-recall.ini", "names the game recall"}}) {
      SCOPED_TRACE(std::string(flag) + " " + link);
      Outcome r =
          runBinary(dir, std::string("--save-dir fresh --frames 5 --unpaced ") + flag + " " + link);
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
      EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "fresh"));
    }
  }
}

TEST(Binary, RecallPrintsTheRecordTabSeparatedAndExitsTouchingNothing) {
  test::TempDir dir;
  test::writeFile(dir.file("game.txt"),
                  "1 tap Go\n3 tap BetOne\n4 tap Normal1\n5 tap Normal2\n6 tap Normal3\n"
                  "7 tap SpeedPick\n8 tap SpeedPick\n10 tap StartRoll\n");
  ASSERT_EQ(runBinary(dir, "--save-dir save --input game.txt --frames 400 --unpaced").status, 0);
  const std::string save = test::readFile(dir.file("save/savedata.ini"));
  const std::string recall = test::readFile(dir.file("save/recall.ini"));

  // What it prints, through a shell of its own: the harness throws the standard output away.
  const std::string cmd =
      "cd '" + dir.path().string() + "' && '" VK_BINARY "' --save-dir save --recall >out.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  const std::string out = test::readFile(dir.file("out.txt"));
  std::vector<std::string> lines;
  std::stringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u) << out;
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 16);
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\t'), 16);
  EXPECT_EQ(lines[1].substr(0, 3), "1\t\t");
  EXPECT_NE(lines[1].find("\t1 2 3\t"), std::string::npos) << lines[1];
  EXPECT_EQ(test::readFile(dir.file("save/savedata.ini")), save);
  EXPECT_EQ(test::readFile(dir.file("save/recall.ini")), recall);

  // Anything but a regular file at the name is no record: said at once, and left as it is.
  const std::string at = dir.file("save/recall.ini");
  const struct {
    const char* what;
    void (*make)(const std::string& at);
  } others[] = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  for (const auto& o : others) {
    SCOPED_TRACE(o.what);
    std::filesystem::remove(at);
    o.make(at);
    const auto type = std::filesystem::symlink_status(at).type();
    Outcome r = runBinary(dir, "--save-dir save --recall");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read the game recall in save/recall.ini"), std::string::npos)
        << r.err;
    EXPECT_EQ(std::filesystem::symlink_status(at).type(), type);
  }
  std::filesystem::remove(at);

  // A damaged record is said, and left for the game to start afresh.
  test::writeFile(dir.file("save/recall.ini"), "[recall]\nversion=1\ngames=3\n");
  Outcome r = runBinary(dir, "--save-dir save --recall");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("recall.ini"), std::string::npos) << r.err;
  EXPECT_EQ(test::readFile(dir.file("save/recall.ini")), "[recall]\nversion=1\ngames=3\n");
}

// The game's own sums stop at the largest amount a save file keeps: what it writes, the next
// launch reads back, instead of taking it for damage (a balance of 0, the recall refused).
TEST(Binary, MoneyPushedPastTheLargestAmountStaysAtItAcrossLaunches) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "save");
  // The first visit to the statistics adds $100 to a balance at the limit; the game then either
  // loses (overall past its negative limit) or wins (the balance past the limit again).
  test::writeFile(dir.file("save/savedata.ini"),
                  "[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=3\nfirstlaunch=0\n"
                  "[fakemoney]\ncredit=10000000000000000\noverall=-10000000000000000\n");
  test::writeFile(dir.file("game.txt"),
                  "1 tap Play\n10 back\n12 tap Go\n14 tap BetMax\n15 tap Normal1\n"
                  "16 tap Normal2\n17 tap Normal3\n18 tap StartRoll\n");
  const Outcome played = runBinary(
      dir, "--save-dir save --input game.txt --frames 400 --unpaced --dump-state first.txt");
  ASSERT_EQ(played.status, 0) << played.err;
  const std::string said = "reached the largest amount the save file keeps";
  const size_t at = played.err.find(said);
  EXPECT_NE(at, std::string::npos) << played.err;
  EXPECT_EQ(played.err.find(said, at + 1), std::string::npos) << "said twice: " << played.err;
  ASSERT_EQ(runBinary(dir, "--save-dir save --frames 1 --dump-state next.txt").status, 0);

  // Cents of a dumped amount, read with room beyond the limit so that an amount past it shows.
  const auto cents = [](const std::string& dump, const std::string& key) {
    const size_t k = dump.find("\n" + key + "=") + key.size() + 2;
    const std::string text = dump.substr(k, dump.find('\n', k) - k);
    return parseScaled(text, 2, 4 * kStoredLimit).value_or(0);
  };
  const std::string first = test::readFile(dir.file("first.txt"));
  const std::string next = test::readFile(dir.file("next.txt"));
  const std::int64_t paid = cents(first, "paid") / 100;  // credits of one cent
  EXPECT_EQ(cents(first, "credit"), std::min(kStoredLimit - 10 + paid, kStoredLimit)) << first;
  EXPECT_EQ(cents(first, "overall"), std::max(-kStoredLimit - 10 + paid, -kStoredLimit)) << first;
  EXPECT_EQ(cents(next, "credit"), cents(first, "credit")) << next;
  EXPECT_EQ(cents(next, "overall"), cents(first, "overall")) << next;

  // The game's record is read back too.
  const std::string cmd =
      "cd '" + dir.path().string() + "' && '" VK_BINARY "' --save-dir save --recall >out.txt";
  const int raw = std::system(cmd.c_str());
  const std::string out = test::readFile(dir.file("out.txt"));
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

}  // namespace
}  // namespace vk
