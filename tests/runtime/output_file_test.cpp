// Output files: written whole, or a failure with its reason and nothing half-written left behind.
#include "runtime/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "temp_dir.h"

namespace vk {
namespace {

TEST(OutputFile, WritesTheBytesOverWhatThePathHeld) {
  test::TempDir dir;
  const std::string path = dir.file("state.txt");
  test::writeFile(path, "an older and longer dump\n");
  EXPECT_EQ(writeOutputFile(path, "credit=5\n"), "");
  EXPECT_EQ(test::readFile(path), "credit=5\n");
}

TEST(OutputFile, AFailureSaysWhyAndLeavesNoFileBehind) {
  test::TempDir dir;
  struct Case {
    std::string path;
    const char* why;
  } cases[] = {
      {"/dev/full", "No space left on device"},  // a full disk
      {dir.path().string(), "Is a directory"},
      {dir.file("missing/shot.png"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    if (c.path == "/dev/full" && !std::filesystem::exists(c.path)) continue;
    const std::string why = writeOutputFile(c.path, std::string(100000, 'x'));
    EXPECT_EQ(why, "cannot write " + c.path + ": " + c.why);
  }
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator());
}

TEST(OutputFile, SameFileSeesThroughSpellingsAndLinks) {
  test::TempDir dir;
  const std::string save = dir.file("save/savedata.ini");
  std::filesystem::create_directories(dir.path() / "save");
  EXPECT_TRUE(sameFile(save, dir.file("save/../save/./savedata.ini")));  // not there yet
  // Links to a file not made yet, directly, through a chain, and relative to the link's folder.
  std::filesystem::create_symlink(save, dir.file("early.ini"));
  std::filesystem::create_symlink(dir.file("early.ini"), dir.file("chain.ini"));
  std::filesystem::create_symlink("save/savedata.ini", dir.file("relative.ini"));
  std::filesystem::create_symlink("loop.ini", dir.file("loop.ini"));
  for (const char* link : {"early.ini", "chain.ini", "relative.ini"})
    EXPECT_TRUE(sameFile(save, dir.file(link))) << link;
  EXPECT_FALSE(sameFile(save, dir.file("loop.ini")));
  test::writeFile(save, "[prefs]\n");
  std::filesystem::create_symlink(save, dir.file("link.ini"));
  std::filesystem::create_hard_link(save, dir.file("hard.ini"));
  EXPECT_TRUE(sameFile(save, dir.file("link.ini")));
  EXPECT_TRUE(sameFile(save, dir.file("hard.ini")));
  EXPECT_FALSE(sameFile(save, dir.file("save/savedata.ini.png")));
  EXPECT_FALSE(sameFile(save, dir.file("savedata.ini")));
}

// The moment of writing decides: a link made after the start-up's check, to a protected file that
// exists or that does not exist yet, is not written through; nor is another name of it.
TEST(OutputFile, NeverWritesOverAProtectedFileByAnyPathMadeLater) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  fs::create_directories(dir.path() / "save");
  const std::string save = dir.file("save/savedata.ini"), recall = dir.file("save/recall.ini");
  protectFromOutput(save);
  protectFromOutput(recall);
  test::writeFile(save, "[fakemoney]\ncredit=50\n");
  fs::create_symlink(save, dir.file("to-save.txt"));
  fs::create_symlink(recall, dir.file("to-recall.txt"));  // the recall is not made yet
  fs::create_hard_link(save, dir.file("hard.txt"));
  for (const char* out : {"to-save.txt", "to-recall.txt", "hard.txt"}) {
    SCOPED_TRACE(out);
    const std::string why = writeOutputFile(dir.file(out), "credit=0\n");
    EXPECT_NE(why.find("which is left as it is"), std::string::npos) << why;
  }
  EXPECT_EQ(test::readFile(save), "[fakemoney]\ncredit=50\n");
  EXPECT_FALSE(fs::exists(recall));
  // A link anywhere else is written through as before, made or not, and so is a device.
  fs::create_symlink(dir.file("made.txt"), dir.file("to-made.txt"));
  fs::create_symlink(dir.file("new.txt"), dir.file("to-new.txt"));
  test::writeFile(dir.file("made.txt"), "an older and longer text\n");
  for (const char* out : {"to-made.txt", "to-new.txt"})
    EXPECT_EQ(writeOutputFile(dir.file(out), "x\n"), "") << out;
  EXPECT_EQ(test::readFile(dir.file("made.txt")), "x\n");
  EXPECT_EQ(test::readFile(dir.file("new.txt")), "x\n");
  EXPECT_EQ(writeOutputFile("/dev/null", "x\n"), "");
}

}  // namespace
}  // namespace vk
