// The drawing order regrouped by image: like copies together, never a change of the picture.
#include "runtime/sdl/batch_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace vk {
namespace {

const int kImages[2]{};  // two images, told apart by their addresses
const void* const cell = &kImages[0];
const void* const other = &kImages[1];

std::vector<size_t> orderOf(const std::vector<Copy>& copies) {
  std::vector<Copy> placed;
  std::vector<size_t> order;
  batchOrder(copies, placed, order);
  return order;
}

TEST(BatchOrder, CellsGoTogetherAheadOfTheirNumbers) {
  // A background, then three cells in a row, each followed by its number (a text) on it.
  const std::vector<Copy> copies{{other, 0, 0, 960, 640},   {cell, 0, 0, 60, 40},
                                 {nullptr, 10, 10, 20, 20}, {cell, 65, 0, 60, 40},
                                 {nullptr, 75, 10, 20, 20}, {cell, 130, 0, 60, 40},
                                 {nullptr, 140, 10, 20, 20}};
  EXPECT_EQ(orderOf(copies), (std::vector<size_t>{0, 1, 3, 5, 2, 4, 6}));
}

TEST(BatchOrder, NothingMovesUnderWhatShowedOverIt) {
  struct Case {
    const char* what;
    std::vector<Copy> copies;
    std::vector<size_t> expected;
  } cases[] = {
      {"a cell under the number drawn before it stays after it",
       {{cell, 0, 0, 60, 40}, {nullptr, 50, 10, 20, 20}, {cell, 60, 0, 60, 40}},
       {0, 1, 2}},
      {"edges that only touch do not overlap",
       {{cell, 0, 0, 60, 40}, {nullptr, 60, 0, 20, 20}, {cell, 80, 0, 60, 40}},
       {0, 2, 1}},
      {"it stops at the first copy it covers, even with its image further back",
       {{cell, 0, 0, 10, 10},
        {other, 100, 0, 10, 10},
        {nullptr, 200, 0, 10, 10},
        {other, 200, 5, 10, 10}},
       {0, 1, 2, 3}},
      {"it joins the nearest earlier copy of its image",
       {{cell, 0, 0, 10, 10},
        {other, 100, 0, 10, 10},
        {cell, 20, 0, 10, 10},
        {other, 300, 0, 10, 10}},
       {0, 2, 1, 3}},
      {"texts never move, even past nothing",
       {{nullptr, 0, 0, 10, 10}, {cell, 50, 0, 10, 10}, {nullptr, 100, 0, 10, 10}},
       {0, 1, 2}},
      {"a copy moves past a text that covers nothing",
       {{cell, 0, 0, 10, 10}, {nullptr, 0, 0, 0, 0}, {cell, 0, 0, 10, 10}},
       {0, 2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(orderOf(c.copies), c.expected) << c.what;
}

}  // namespace
}  // namespace vk
