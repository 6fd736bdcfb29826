// The wager: the bet buttons with their after-game rule, the stake and top-up, the balance toggle.
#pragma once

#include "state/game_state.h"
#include "state/keno_world.h"

namespace vk {

class KenoWorld;

inline constexpr int kMaxBet = 10;
inline constexpr Cents kTopUpBelow = 1000;  // $10.00
inline constexpr Cents kTopUp = 10000;      // $100.00

// round(credit / denom2), an exact half rounding up.
std::int64_t creditsOf(Cents credit, Cents denom2);
// One credit in cents for a denomination; 0 for a value that is not one of the four.
Cents denominationValue(std::int64_t denom);

// Taken when START is accepted: the top-up, the stake, credits, the save, the session.
void takeStake(KenoWorld& world);

class BetOne : public KenoObject {
 public:
  BetOne();
  std::string name() const override { return "BetOne"; }
  bool acceptsPress() const override;
  void step() override;
  void press() override;
};

class BetMax : public KenoObject {
 public:
  BetMax();
  std::string name() const override { return "BetMax"; }
  bool acceptsPress() const override;
  void step() override;
  void press() override;
};

// The long button over the CREDIT field: shows the balance in credits or in dollars.
class OpenButtonLong : public KenoObject {
 public:
  OpenButtonLong();
  std::string name() const override { return "OpenButtonLong"; }
  bool acceptsPress() const override;
  void press() override;
};

}  // namespace vk
