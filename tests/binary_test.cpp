// The real executable with SDL's dummy video and audio drivers: a first launch, bad scripts, a bad
// tap, output files that cannot be written or would overwrite the save.
#include <cstdlib>
#include <string>

#include "harness.h"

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = runBinary(dir, std::string("--save-dir save --frames 5 --unpaced ") + c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(Binary, AnOutputFileNamingTheSaveFileIsRefusedBeforeTheGameStarts) {
  test::TempDir dir;
  const std::string save = "[prefs]\ndenom=5\nmusic=2\ntheme=2\nspeedpick=3\n";
  std::filesystem::create_directories(dir.path() / "save");
  test::writeFile(dir.file("save/savedata.ini"), save);
  std::filesystem::create_symlink(dir.file("save/savedata.ini"), dir.file("link.ini"));
  for (const char* flag : {"--screenshot", "--dump-state"}) {
    for (const char* path : {"save/savedata.ini", "./save/../save/savedata.ini", "link.ini"}) {
      SCOPED_TRACE(std::string(flag) + " " + path);
      Outcome r =
          runBinary(dir, std::string("--save-dir save --frames 5 --unpaced ") + flag + " " + path);
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find("names the save file"), std::string::npos) << r.err;
      EXPECT_EQ(test::readFile(dir.file("save/savedata.ini")), save);
    }
  }
}

}  // namespace
}  // namespace vk
