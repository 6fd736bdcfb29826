// Curtains: slide in at 8 px a frame, close on contact, hold 5 s, vanish and hand over.
#include "bonus/curtains.h"

#include <algorithm>
#include <array>

#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "presentation/palette.h"
#include "presentation/theme.h"
#include "runtime/frames.h"
#include "runtime/shown.h"
#include "state/keno_world.h"

namespace vk {
namespace {

constexpr double kCurtainSpeed = 8;
constexpr int kHold = secondsToFrames(5);

struct CurtainNames {
  const char* left;
  const char* right;
};

// By CurtainKind; their images are the theme's.
constexpr std::array<CurtainNames, 3> kNames{{
    {"BonusActivatedLeft", "BonusActivatedRight"},
    {"BonusLoseLeft", "BonusLoseRight"},
    {"BonusWinLeft", "BonusWinRight"},
}};

const CurtainNames& names(CurtainKind k) { return kNames[static_cast<size_t>(k)]; }

}  // namespace

CurtainHalf::CurtainHalf(CurtainKind kind, bool left) : kind_(kind), left_(left) {
  layer = layers::kCurtain;
  // A curtain lets presses through: Home under it must still leave the screen by a touch.
  // Everything else under it refuses presses anyway while the bonus runs. It hides what it
  // covers from the keys, though (hides): they press only what a player can see.
  pressable = false;
}

std::string CurtainHalf::name() const { return left_ ? names(kind_).left : names(kind_).right; }

void CurtainHalf::create() {
  sprite = themeOf(state()).curtains[static_cast<size_t>(kind_)][left_ ? 0 : 1];
  hspeed = left_ ? kCurtainSpeed : -kCurtainSpeed;
  collides = left_;
}

void CurtainHalf::overlap(Object& other) {
  auto* right = dynamic_cast<CurtainHalf*>(&other);
  if (!left_ || !right || right->left_ || right->kind_ != kind_) return;
  close(*right);
}

void CurtainHalf::close(CurtainHalf& right) {
  hspeed = 0;
  right.hspeed = 0;
  x = 0;
  y = 0;
  right.x = kScreenWidth / 2;
  right.y = 0;
  KenoWorld& w = world();
  if (kind_ == CurtainKind::Win) w.create<ControllerCredits>(0, 0);
  setTimer(0, kHold);
  if (round_) round_->curtainClosed();
  w.play(DoorClose);
}

void CurtainHalf::timer(int k) {
  if (k == 0 && left_) endHold();
}

void CurtainHalf::endHold() {
  KenoWorld& w = world();
  const GameState& g = state();
  w.each<CurtainHalf>([&](CurtainHalf& h) {
    if (h.kind_ == kind_) w.destroy(h);
  });
  switch (kind_) {
    case CurtainKind::Activated:
      w.create<BonusText>(65, 18).sprite = themeOf(g).bonusBanner;
      for (const Placement& p : themeOf(g).bonusDecorations) w.create<Monster>(p.x, p.y);
      break;
    case CurtainKind::Lose:
      w.destroyAll<Monster>();
      break;
    case CurtainKind::Win:
      w.destroyAll<ControllerCredits>();
      w.destroyAll<Monster>();
      break;
  }
  if (round_) round_->curtainOpened();  // the round goes on
}

void sendCurtain(KenoWorld& w, CurtainKind kind, StartRoll& round) {
  using Send = CurtainHalf& (*)(KenoWorld&);
  static constexpr std::array<Send, 3> kSend{
      [](KenoWorld& v) -> CurtainHalf& {
        CurtainHalf& left = v.create<BonusActivatedLeft>(-kScreenWidth / 2, 0);
        v.create<BonusActivatedRight>(kScreenWidth, 0);
        return left;
      },
      [](KenoWorld& v) -> CurtainHalf& {
        CurtainHalf& left = v.create<BonusLoseLeft>(-kScreenWidth / 2, 0);
        v.create<BonusLoseRight>(kScreenWidth, 0);
        return left;
      },
      [](KenoWorld& v) -> CurtainHalf& {
        CurtainHalf& left = v.create<BonusWinLeft>(-kScreenWidth / 2, 0);
        v.create<BonusWinRight>(kScreenWidth, 0);
        return left;
      },
  };
  kSend[static_cast<size_t>(kind)](w).tell(round);
}

BonusText::BonusText() {
  pressable = false;
  sprite = sBonusText;
  imageSpeed = 0.6;
  layer = layers::kBonusText;
}

ControllerCredits::ControllerCredits() { layer = layers::kBonusTotal; }

constexpr int kTotalCountFrames = secondsToFrames(2), kTotalTickPeriod = 4;

void ControllerCredits::step() {
  ++age_;
  if (age_ < kTotalCountFrames && age_ % kTotalTickPeriod == 0) world().play(CountTick);
}

std::int64_t ControllerCredits::counted() const {
  return state().bonuspaid * std::min(age_, kTotalCountFrames) / kTotalCountFrames;
}

void ControllerCredits::draw() {
  if (state().bigbonus() == 1)
    world().text(showNumber(counted()), Font::BonusTotal, themeOf(state()).bonusTotal,
                 Align::Center, kAt.x, kAt.y);
}

Monster::Monster() {
  pressable = false;
  sprite = sMonster;
  layer = layers::kMonster;
}

}  // namespace vk
