// Quick pick: replaces the marked spots by as many random numbers, one per frame.
#pragma once

#include "state/keno_world.h"

namespace vk {

class KenoWorld;

// From the press to the finishing tick (the round's QuickPicking phase): START, the cells, erase
// and the quick pick itself refuse presses meanwhile so the board, numberspicked and z agree.
bool quickPickRunning(const KenoWorld& world);

// Places the pick for position shuffleup; reports through same, z and n.
void PickShuffle(KenoWorld& world);

class QuickPick : public KenoObject {
 public:
  QuickPick();
  std::string name() const override { return "QuickPick"; }
  bool acceptsPress() const override;
  void step() override;
  void press() override;
  void timer(int k) override;
};

}  // namespace vk
