// The save file's numbers and door: every cent reads back, a failing disk costs nothing, a world
// can keep its save in memory.
#include "state/save_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "harness.h"

namespace vk {
namespace {

using test::TempDir;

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
