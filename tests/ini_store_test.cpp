// The INI store: what it accepts, what it writes, and that a failed write keeps the old file.
#include "runtime/ini_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "faulty_files.h"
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
  // Nothing but the file itself stays in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniStore, EveryCentAmountReadsBackExactly) {
  TempDir dir;
  const Field& credit = saveKey(&GameState::credit);
  for (Cents c : {Cents{0}, Cents{1}, Cents{3}, Cents{8735}, Cents{-250}, Cents{999999999},
                  Cents{-12345678901}, Cents{10}, Cents{105}, Cents{1'000'000'000'000'001},
                  Cents{9'007'199'254'740'993}, kStoredLimit, -kStoredLimit}) {
    IniStore out(dir.file("s.ini"));
    out.writeValue("fakemoney", "credit", formatStored(c, Unit::Dollars));
    ASSERT_TRUE(out.close());
    IniStore in(dir.file("s.ini"));
    EXPECT_EQ(readStored(in, credit), c);
  }
}

TEST(IniStore, StoredTextReadsStraightIntoCentsAndDamageReadsAsZero) {
  struct Case {
    const char* text;
    Unit unit;
    std::int64_t want;
  } cases[] = {
      {"87.35", Unit::Dollars, 8735},
      {"100000000000.01", Unit::Dollars, 10000000000001},  // a double would give ...00.0100006
      {"92233720368547.75", Unit::Dollars, 9223372036854775},
      {"10000000000000000", Unit::Dollars, kStoredLimit},  // the largest amount kept
      {"-10000000000000000", Unit::Dollars, -kStoredLimit},
      {"10000000000000000.01", Unit::Dollars, 0},  // beyond it: damage
      {"92233720368547758.08", Unit::Dollars, 0},  // beyond 64 bits
      {"1e308", Unit::Dollars, 0},
      {"8.735e1", Unit::Dollars, 8735},
      {"0.8735E+2", Unit::Dollars, 8735},
      {"87350e-3", Unit::Dollars, 8735},
      {"87.354", Unit::Dollars, 8735},
      {"87.355", Unit::Dollars, 8736},  // half a cent rounds away from zero
      {"-87.355", Unit::Dollars, -8736},
      {"0.004", Unit::Dollars, 0},
      {"1e-999999999", Unit::Dollars, 0},
      {"0e999999999", Unit::Dollars, 0},
      {".5", Unit::Dollars, 50},
      {"5.", Unit::Dollars, 500},
      {"41.6", Unit::Count, 42},
      {"1000000000000000000", Unit::Count, kStoredLimit},
      {"1000000000000000001", Unit::Count, 0},
      {"nan", Unit::Count, 0},
      {"inf", Unit::Dollars, 0},
      {"-infinity", Unit::Dollars, 0},
      {"0x10", Unit::Count, 0},
      {"1e", Unit::Count, 0},
      {".", Unit::Count, 0},
      {"--1", Unit::Count, 0},
      {"1.2.3", Unit::Count, 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    writeFile(dir.file("s.ini"),
              std::string("[fakemoney]\ncredit=") + c.text + "\nwins=" + c.text + "\n");
    IniStore in(dir.file("s.ini"));
    const Field& f = saveKey(c.unit == Unit::Dollars ? &GameState::credit : &GameState::wins);
    EXPECT_EQ(readStored(in, f), c.want) << c.text;
  }
  // Written back, every amount is its exact decimal.
  EXPECT_EQ(formatStored(10000000000001, Unit::Dollars), "100000000000.01");
  EXPECT_EQ(formatStored(-5, Unit::Dollars), "-0.05");
  EXPECT_EQ(formatStored(-250, Unit::Dollars), "-2.5");
  EXPECT_EQ(formatStored(10000, Unit::Dollars), "100");
  EXPECT_EQ(formatStored(INT64_MIN, Unit::Dollars), "-92233720368547758.08");
  EXPECT_EQ(formatStored(0, Unit::Count), "0");
}

TEST(IniStore, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  for (int op = 0; op < test::FaultyFiles::kOps - 1; ++op) {  // a folder flush comes after
    SCOPED_TRACE(test::FaultyFiles::kNames[static_cast<size_t>(op)]);
    TempDir dir;
    writeFile(dir.file("s.ini"), "[prefs]\ndenom=5\n");
    test::FaultyFiles files;
    files.failAt(static_cast<test::FaultyFiles::Op>(op), 1);
    IniStore store(dir.file("s.ini"), files);
    store.write("prefs", "denom", 10);
    EXPECT_FALSE(store.close());
    EXPECT_EQ(store.replaced(), Replaced::No);
    EXPECT_EQ(readFile(dir.file("s.ini")), "[prefs]\ndenom=5\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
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
