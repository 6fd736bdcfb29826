// A won game's celebration, in proportion to the win: light round the hit cells, sparks, the PAID
// field flashing, and a banner over the game's name with the amount counting up into PAID and
// CREDIT to a tick; a big win adds light running over the whole board and its own sound over Win;
// a jackpot first takes the whole screen for most of its fanfare. It is pure show: it arms no timer
// of the round, takes no presses, and ends at once when the next game starts or the bet is changed.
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

// The part of the game's pay the celebration has not yet counted up (0 when none runs): PAID and
// CREDIT show their figures less this, so the meters count with the banner, never ahead of it.
std::int64_t uncountedPay(const KenoWorld& world);

// The board's lights and the PAID field's, under the crowns and what hangs on the board.
class WinShow : public KenoObject {
 public:
  explicit WinShow(WinSize size);
  std::string name() const override { return "WinShow"; }
  void create() override;
  void step() override;
  void timer(int k) override;
  void draw() override;
  WinSize size() const { return size_; }
  // Frames since the settlement.
  int age() const;
  // The part of the game's pay counted up so far: from 0 to all of it, quicker for a small win.
  std::int64_t counted() const;
  // Whether the jackpot holds the whole screen now (its first seconds).
  bool onWholeScreen() const;
  // Frames the jackpot still holds the whole screen (0 once it has let go, or for any other win).
  int screenFramesLeft() const;

 private:
  WinSize size_;
  int countFrames_ = 1;   // how long the amount counts up: shorter in a free game...
  int screenFrames_ = 0;  // ...and so is a jackpot's time on the whole screen
};

// The banner with the counting amount, and the jackpot's whole-screen moment, in front of the
// board and the HUD; it lives as long as the WinShow.
class WinBanner : public KenoObject {
 public:
  WinBanner();
  std::string name() const override { return "WinBanner"; }
  void step() override;
  void draw() override;
  bool hides(Box& out) const override;  // the whole screen, while a jackpot's moment holds it
};

}  // namespace vk
