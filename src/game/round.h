// The round: START (StartRoll) and the whole chain of its timers, from START to the end of a bonus.
#pragma once

#include "state/keno_world.h"

namespace vk {

// StartRoll's timers, in the order a round runs through them: the ordinary game, then the bonus.
enum StartTimer : int {
  kDrawTick = 0,
  kSettle = 1,
  kBonusStart = 2,
  kBonusDrawTick = 3,
  kBonusSettle = 4,
  kBetweenBonusGames = 5,
  kBonusEnd = 6,
};
inline constexpr int kStartTimers = 7;

// The work of the free-play bonus at its steps of the chain. The chain (round.cpp) decides when
// each runs and what follows; the bonus, a layer above the game, hands its work in through the
// game screen's layout.
struct BonusRound {
  // The triggering game is settled: the opening curtain, which arms `start`'s timer `then` once
  // it opens.
  void (*open)(KenoWorld& world, Object& start, int then);
  void (*begin)(KenoWorld& world);       // the board kept aside, the free games about to start
  void (*settleGame)(KenoWorld& world);  // one free game paid
  bool (*nextGame)(KenoWorld& world);    // the last free game cleared; false after the last one
  // After the last free game: the closing curtain, which arms `then` once it opens.
  void (*close)(KenoWorld& world, Object& start, int then);
  void (*end)(KenoWorld& world);  // the triggering game's board and figures back
};

class StartRoll : public KenoObject {
 public:
  explicit StartRoll(const BonusRound* bonus);
  std::string name() const override { return "StartRoll"; }
  void step() override;
  void press() override;
  void timer(int k) override;
  bool acceptsPress() const override;
  const BonusRound& bonus() const { return *bonus_; }

 private:
  const BonusRound* bonus_;
};

}  // namespace vk
