// A won game's celebration, in proportion to the win: light round the hit cells, sparks, the PAID
// field flashing and, for the two larger sizes, the header's banner. It is pure show: it arms no
// timer of the round, takes no presses and covers no number.
#pragma once

#include <cstdint>

#include "state/keno_world.h"

namespace vk {

enum class WinSize { Small, Big, Jackpot };

// A jackpot hit count is a jackpot; a payout of 100 times the bet or more (doubled pays
// included) is a big win; any other win is small.
WinSize winSize(int spots, int hits, std::int64_t paid, std::int64_t bet);

// Starts the celebration of the game just settled as a win, replacing any still running.
void celebrateWin(KenoWorld& world, int spots, int hits);

class WinShow : public KenoObject {
 public:
  explicit WinShow(WinSize size);
  std::string name() const override { return "WinShow"; }
  void create() override;
  void step() override;
  void timer(int k) override;
  void draw() override;
  WinSize size() const { return size_; }

 private:
  int age() const;
  WinSize size_;
};

}  // namespace vk
