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
  test::writeFile(save, "[prefs]\n");
  std::filesystem::create_symlink(save, dir.file("link.ini"));
  std::filesystem::create_hard_link(save, dir.file("hard.ini"));
  EXPECT_TRUE(sameFile(save, dir.file("link.ini")));
  EXPECT_TRUE(sameFile(save, dir.file("hard.ini")));
  EXPECT_FALSE(sameFile(save, dir.file("save/savedata.ini.png")));
  EXPECT_FALSE(sameFile(save, dir.file("savedata.ini")));
}

}  // namespace
}  // namespace vk
