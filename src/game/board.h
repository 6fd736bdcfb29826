// The board: the 80 cells Normal1 ... Normal80, their geometry and marking, the erase button, and
// the crowns a settled game leaves on it.
#pragma once

#include "state/keno_world.h"

namespace vk {

class KenoWorld;

struct Point {
  double x, y;
};

// The reference point of number k (1..80): ten columns 65 px apart from x = 304,
// two blocks of four rows 50 px apart, from y = 120 and from y = 360.
Point boardPoint(int k);

inline constexpr int kMaxSpots = 10;

class Cell : public KenoObject {
 public:
  explicit Cell(int number);
  std::string name() const override { return "Normal" + std::to_string(number_); }
  int number() const { return number_; }
  bool acceptsPress() const override;
  void step() override;
  void press() override;
  void draw() override;
  Object* focusNeighbour(Direction d) override;

 private:
  int number_;
};

class Erase : public KenoObject {
 public:
  Erase();
  std::string name() const override { return "Erase"; }
  bool acceptsPress() const override;
  void step() override;
  void press() override;
};

inline constexpr double kLegendCrownX = 94, kLegendCrownY = 395;

// A settled game's marker: one on its last number, one on the legend.
class Crown : public KenoObject {
 public:
  Crown();
  std::string name() const override { return "Crown"; }
  void create() override;
};

// A number from 1 to 80 off the random source, or 0 with `same` set when it is
// already among z[1..listed] (the caller retries one frame later).
int drawNumber(KenoWorld& world, int listed);

// Every cell back to Unmarked.
void clearBoard(GameState& g);
// After a game: Hit back to Marked and Drawn back to Unmarked.
void clearResults(GameState& g);

}  // namespace vk
