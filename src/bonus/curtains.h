// The bonus curtains, the bonus banner, the big bonus total and the Horror monster.
#pragma once

#include "game/board.h"
#include "game/round.h"
#include "presentation/theme.h"
#include "state/keno_world.h"

namespace vk {

class KenoWorld;

// One half of a curtain. The left half carries the behaviour: it closes the
// curtain on contact with its right half and ends the hold on its timer 0.
class CurtainHalf : public KenoObject {
 public:
  CurtainHalf(CurtainKind kind, bool left);
  std::string name() const override;
  void create() override;
  void overlap(Object& other) override;
  void timer(int k) override;
  bool hides(Box& out) const override { return box(out); }
  CurtainKind kind() const { return kind_; }
  bool left() const { return left_; }
  // The round the left half tells when the curtain has closed and when it has opened again.
  void tell(StartRoll& round) { round_ = &round; }

 private:
  void close(CurtainHalf& right);
  void endHold();
  CurtainKind kind_;
  bool left_;
  // Lives on the same screen as the curtain, so it outlives it.
  StartRoll* round_ = nullptr;
};

struct BonusActivatedLeft : CurtainHalf {
  BonusActivatedLeft() : CurtainHalf(CurtainKind::Activated, true) {}
};
struct BonusActivatedRight : CurtainHalf {
  BonusActivatedRight() : CurtainHalf(CurtainKind::Activated, false) {}
};
struct BonusLoseLeft : CurtainHalf {
  BonusLoseLeft() : CurtainHalf(CurtainKind::Lose, true) {}
};
struct BonusLoseRight : CurtainHalf {
  BonusLoseRight() : CurtainHalf(CurtainKind::Lose, false) {}
};
struct BonusWinLeft : CurtainHalf {
  BonusWinLeft() : CurtainHalf(CurtainKind::Win, true) {}
};
struct BonusWinRight : CurtainHalf {
  BonusWinRight() : CurtainHalf(CurtainKind::Win, false) {}
};

// Creates both halves of a curtain just outside the screen's edges; it tells `round` when it has
// closed and when it has opened again after its hold.
void sendCurtain(KenoWorld& world, CurtainKind kind, StartRoll& round);

class BonusText : public KenoObject {
 public:
  BonusText();
  std::string name() const override { return "BonusText"; }
};

// The big bonus total, drawn while bigbonus is set: counted up from nothing over its first two
// seconds, to the count's tick.
class ControllerCredits : public KenoObject {
 public:
  static constexpr Point kAt{kScreenWidth / 2, 270};

  ControllerCredits();
  std::string name() const override { return "ControllerCredits"; }
  void step() override;
  void draw() override;
  // The part of the total counted up so far.
  std::int64_t counted() const;

 private:
  int age_ = 0;
};

class Monster : public KenoObject {
 public:
  Monster();
  std::string name() const override { return "Monster"; }
};

}  // namespace vk
