// The INI store: what it accepts, what it writes, and that a failed write keeps the old file.
#include "runtime/ini_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "harness.h"
#include "state/save_file.h"

namespace vk {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(IniStore, ReadsWhatPeopleAndOtherToolsWrite) {
  struct Case {
    const char* name;
    const char* text;
    double credit;
  } cases[] = {
      {"plain", "[fakemoney]\ncredit=87.35\n", 87.35},
      {"spaces", "  [ fakemoney ]  \n  credit   =   87.35  \n", 87.35},
      {"crlf", "[fakemoney]\r\ncredit=87.35\r\n", 87.35},
      {"bom", "\xEF\xBB\xBF[fakemoney]\ncredit=87.35\n", 87.35},
      {"comments", "; saved\n# by hand\n[fakemoney]\n; here\ncredit=87.35 ; dollars\n", 87.35},
      {"double quotes", "[fakemoney]\ncredit=\"87.35\"\n", 87.35},
      {"single quotes", "[fakemoney]\ncredit='87.35'\n", 87.35},
      {"blank lines", "\n\n[fakemoney]\n\n\ncredit=87.35\n\n", 87.35},
      {"other case", "[FakeMoney]\nCREDIT=87.35\n", 87.35},
      {"plus sign", "[fakemoney]\ncredit=+87.35\n", 87.35},
      {"exponent", "[fakemoney]\ncredit=8.735e1\n", 87.35},
      {"not a number", "[fakemoney]\ncredit=lots\n", 0},
      {"empty value", "[fakemoney]\ncredit=\n", 0},
      {"trailing junk", "[fakemoney]\ncredit=87.35abc\n", 0},
      {"repeated key: last wins", "[fakemoney]\ncredit=1\ncredit=2\n", 2},
      {"repeated section", "[fakemoney]\ncredit=1\n[prefs]\n[fakemoney]\ncredit=3\n", 3},
      {"no equals sign", "[fakemoney]\ncredit 87.35\n", -1},
      {"key before any section", "credit=5\n", -1},
      {"missing section", "[prefs]\ncredit=5\n", -1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.file("s.ini"), c.text);
    IniStore store(dir.file("s.ini"));
    EXPECT_DOUBLE_EQ(store.read("fakemoney", "credit", -1), c.credit) << c.name;
  }
}

TEST(IniStore, WritesOneCanonicalFormAndKeepsOtherKeys) {
  TempDir dir;
  writeFile(dir.file("s.ini"), "; note\r\n[prefs]\r\ndenom = 5\r\nextra=7\r\n");
  IniStore store(dir.file("s.ini"));
  store.write("prefs", "music", 2);
  store.write("fakemoney", "credit", 8735 / 100.0);
  store.write("stats", "ball3", -2.5);
  store.write("prefs", "denom", 25);
  ASSERT_TRUE(store.close());
  EXPECT_EQ(readFile(dir.file("s.ini")),
            "[prefs]\ndenom=25\nextra=7\nmusic=2\n\n[fakemoney]\ncredit=87.35\n\n[stats]\n"
            "ball3=-2.5\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("s.ini.tmp")));
}

TEST(IniStore, EveryCentAmountReadsBackExactly) {
  TempDir dir;
  for (Cents c : {Cents{0}, Cents{1}, Cents{3}, Cents{8735}, Cents{-250}, Cents{999999999},
                  Cents{-12345678901}, Cents{10}, Cents{105}}) {
    IniStore out(dir.file("s.ini"));
    out.write("fakemoney", "credit", toStored(c, Unit::Dollars));
    ASSERT_TRUE(out.close());
    IniStore in(dir.file("s.ini"));
    EXPECT_EQ(fromStored(in.read("fakemoney", "credit", 0), Unit::Dollars), c);
  }
}

TEST(IniStore, StoredValuesThatCannotBeRealReadAsZero) {
  EXPECT_EQ(fromStored(std::nan(""), Unit::Count), 0);
  EXPECT_EQ(fromStored(INFINITY, Unit::Dollars), 0);
  EXPECT_EQ(fromStored(1e308, Unit::Dollars), 0);
  EXPECT_EQ(fromStored(87.354, Unit::Dollars), 8735);
  EXPECT_EQ(fromStored(41.6, Unit::Count), 42);
}

TEST(IniStore, AFailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  writeFile(dir.file("s.ini"), "[prefs]\ndenom=5\n");
  // The temporary file cannot be made (a folder stands in its place), as on a read-only folder.
  std::filesystem::create_directory(dir.file("s.ini.tmp"));
  IniStore store(dir.file("s.ini"));
  store.write("prefs", "denom", 10);
  EXPECT_FALSE(store.close());
  EXPECT_EQ(readFile(dir.file("s.ini")), "[prefs]\ndenom=5\n");
}

TEST(IniStore, AFolderThatIsGoneFailsTheWriteWithoutAnyFile) {
  TempDir dir;
  std::string path = dir.file("gone/s.ini");
  IniStore store(path);
  store.write("prefs", "denom", 10);
  EXPECT_FALSE(store.close());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SaveFile, AFailingDiskKeepsTheGameRunningAndTheOldFileAndSaysSoOnce) {
  test::Game game;
  std::string before = game.saveText();
  ASSERT_FALSE(before.empty());
  game.world->failSaveWrites(true);
  testing::internal::CaptureStderr();
  game.g().speedpick = 2;
  save(*game.world, {&GameState::speedpick});
  save(*game.world, {&GameState::speedpick});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(game.saveText(), before);
  EXPECT_EQ(game.world->saveFailures(), 2);
  EXPECT_NE(err.find("could not write the save file"), std::string::npos);
  EXPECT_EQ(err.find("could not write", err.find("could not write") + 1), std::string::npos);
  game.frames(3);  // the game goes on
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

TEST(SaveFile, AWorldKeepingItsSaveInMemoryLeavesTheFileAloneAndReadsBackItsWrites) {
  test::Game game;
  const std::string before = game.saveText();
  game.world->keepSaveInMemory();
  game.g().credit = 4321;
  save(*game.world, {&GameState::credit});
  EXPECT_EQ(game.saveText(), before);
  EXPECT_DOUBLE_EQ(game.world->openStore().read("fakemoney", "credit", 0), 43.21);
  EXPECT_DOUBLE_EQ(game.world->openStore().read("prefs", "denom", 0), 1);
}

}  // namespace
}  // namespace vk
