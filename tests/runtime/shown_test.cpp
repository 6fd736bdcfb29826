// The number-to-text rule and '#' line breaks.
#include "runtime/shown.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(Shown, NumbersFollowTheRule) {
  struct Case {
    std::int64_t num, den;
    const char* text;
  } cases[] = {
      {0, 1, "0"},
      {100, 1, "100"},
      {9975, 100, "99.75"},
      {-250, 100, "-2.50"},
      {1, 3, "0.33"},
      {100, 3, "33.33"},
      {200, 3, "66.67"},
      {8735, 100, "87.35"},
      {10000, 100, "100"},
      {5, 1000, "0.01"},
      {-4, 1000, "0.00"},
      {-5, 1000, "-0.01"},
      {99999, 1000, "100.00"},
      {-12345, 100, "-123.45"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(showFraction(c.num, c.den), c.text) << c.num << "/" << c.den;
  EXPECT_EQ(showDollars(3), "0.03");
  EXPECT_EQ(showPercent(1, 3), "33.33");
  EXPECT_EQ(showPercent(5, 5), "100");
}

TEST(Shown, HashBreaksLines) {
  auto lines = splitLines("FREE PLAY BONUS#Starts When Last##End");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "FREE PLAY BONUS");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "End");
  EXPECT_EQ(splitLines("one").size(), 1u);
}

}  // namespace
}  // namespace vk
