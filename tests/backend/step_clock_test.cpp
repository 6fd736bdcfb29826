// The frame pacer's clock: one step a period, the catch-up after a stall capped, no burst after a
// pause, and a sleep that never spins.
#include "runtime/sdl/step_clock.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(StepClock, StepsFollowTheCounterWithTheCatchUpCapped) {
  // 600 ticks a second at 60 steps: a step every 10 ticks, at most 4 steps a call.
  StepClock clock(600, 60, 4, 1000);
  struct Call {
    std::uint64_t now;
    int steps;
  } calls[] = {
      {1000, 1},  // the first step is due at once
      {1005, 0},  // half a period
      {1010, 1},  // a whole one
      {1035, 2},  // two and a half: the half is kept...
      {1040, 1},  // ...and spent here
      {2000, 4},  // a stall of 96 periods: four steps, not 96
      {2005, 0},  // and nothing of it is owed afterwards
      {2010, 1},
  };
  for (const Call& c : calls) EXPECT_EQ(clock.due(c.now), c.steps) << "at tick " << c.now;
}

TEST(StepClock, AfterAPauseTheTimeAwayIsForgotten) {
  StepClock clock(600, 60, 4, 0);
  EXPECT_EQ(clock.due(0), 1);
  clock.reset(50000);
  EXPECT_EQ(clock.due(50000), 0);
  EXPECT_EQ(clock.due(50009), 0);
  EXPECT_EQ(clock.due(50010), 1);
}

TEST(StepClock, TheSleepLastsUntilTheNextStepAndNeverSpins) {
  StepClock ms(1000, 60, 4, 0);  // a step every 16 ticks of a millisecond
  EXPECT_EQ(ms.sleepMs(0), 0u) << "the first step is due";
  EXPECT_EQ(ms.due(0), 1);
  EXPECT_EQ(ms.sleepMs(0), 16u);
  EXPECT_EQ(ms.sleepMs(15), 1u);
  EXPECT_EQ(ms.sleepMs(16), 0u);
  EXPECT_EQ(ms.sleepMs(100), 0u);

  StepClock fine(1000000, 60, 4, 0);  // a step every 16666 microseconds
  EXPECT_EQ(fine.due(0), 1);
  EXPECT_EQ(fine.sleepMs(16600), 1u) << "less than a millisecond left still sleeps";
  EXPECT_EQ(fine.sleepMs(6666), 10u);
}

}  // namespace
}  // namespace vk
