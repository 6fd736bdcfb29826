// The save file's numbers and door: every cent reads back, a failing disk costs nothing, a world
// can keep its save in memory.
#include "state/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"

namespace vk {
namespace {

using test::TempDir;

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
    test::writeFile(dir.file("s.ini"),
                    std::string("[fakemoney]\ncredit=") + c.text + "\nwins=" + c.text + "\n");
    IniStore in(dir.file("s.ini"));
    const Field& f = saveKey(c.unit == Unit::Dollars ? FieldPtr{&GameState::credit}
                                                     : FieldPtr{&GameState::wins});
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

namespace vk {
namespace {

// The write table: every saved key has a write point, each point writes only saved keys, and a
// game's result adds its spot net and, on ten spots, the ten-spot keys, in the file's old order.
TEST(WritePoints, EveryKeyIsWrittenSomewhereAndAResultAddsItsSpotKeys) {
  std::vector<FieldPtr> written;  // member pointers have no order: a list
  for (int p = 0; p < kWritePoints; ++p)
    for (int spots = 3; spots <= 10; ++spots)
      for (FieldPtr k : writtenAt(static_cast<WritePoint>(p), spots)) {
        EXPECT_NO_THROW(saveKey(k)) << p;
        written.push_back(k);
      }
  for (const Field& f : saveKeys())
    EXPECT_NE(std::find(written.begin(), written.end(), f.member), written.end()) << f.name;

  using G = GameState;
  EXPECT_EQ(writtenAt(WritePoint::GameLost, 4),
            (std::vector<FieldPtr>{&G::losses, &G::overall, &G::zerohits, &G::ball4}));
  EXPECT_EQ(writtenAt(WritePoint::GameLost, 10),
            (std::vector<FieldPtr>{&G::losses, &G::overall, &G::zerohits, &G::ball10, &G::ball10h0,
                                   &G::ball10games}));
  EXPECT_EQ(writtenAt(WritePoint::GameWon, 10).size(), 13u);  // and every ten-spot hit count
  EXPECT_EQ(writtenAt(WritePoint::Stake), (std::vector<FieldPtr>{&G::credit}));
}

}  // namespace
}  // namespace vk
