// Curtains: slide in at 8 px a frame, close on contact, hold 5 s, vanish and hand over.
#include "bonus/curtains.h"

#include <array>

#include "game/draw.h"
#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "presentation/palette.h"
#include "runtime/frames.h"
#include "runtime/shown.h"
#include "state/keno_world.h"

namespace vk {
namespace {

constexpr double kCurtainSpeed = 8;
constexpr int kHold = secondsToFrames(5);

struct CurtainLook {
  const char* leftName;
  const char* rightName;
  Sprite left, right, leftHorror, rightHorror;
};

constexpr std::array<CurtainLook, 3> kLooks{{
    {"BonusActivatedLeft", "BonusActivatedRight", sBAL, sBAR, sBALhorror, sBARhorror},
    {"BonusLoseLeft", "BonusLoseRight", sBLL, sBLR, sBLLhorror, sBLRhorror},
    {"BonusWinLeft", "BonusWinRight", sBWL, sBWR, sBWLhorror, sBWRhorror},
}};

const CurtainLook& look(CurtainKind k) { return kLooks[static_cast<size_t>(k)]; }

void armStartRoll(KenoWorld& w, int timer) {
  if (StartRoll* s = w.first<StartRoll>()) s->setTimer(timer, 1);
}

}  // namespace

CurtainHalf::CurtainHalf(CurtainKind kind, bool left) : kind_(kind), left_(left) {
  layer = layers::kCurtain;
  // A curtain is a picture: Home under it must still leave the screen. Everything else under it
  // refuses presses anyway while the bonus runs.
  pressable = false;
}

std::string CurtainHalf::name() const {
  return left_ ? look(kind_).leftName : look(kind_).rightName;
}

void CurtainHalf::create() {
  const CurtainLook& l = look(kind_);
  bool horror = state().theme == 2;
  sprite = left_ ? (horror ? l.leftHorror : l.left) : (horror ? l.rightHorror : l.right);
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
  if (kind_ == CurtainKind::Win) {
    w.create<ControllerCredits>(0, 0);
    state().bigbonus = 1;
  }
  setTimer(0, kHold);
  w.play(DoorClose);
}

void CurtainHalf::timer(int k) {
  if (k == 0 && left_) endHold();
}

void CurtainHalf::endHold() {
  KenoWorld& w = world();
  GameState& g = state();
  g.z.fill(0);
  w.each<CurtainHalf>([&](CurtainHalf& h) {
    if (h.kind_ == kind_) w.destroy(h);
  });
  switch (kind_) {
    case CurtainKind::Activated:
      w.create<BonusText>(65, 18);
      if (g.theme == 2) w.create<Monster>(135, 395);
      armStartRoll(w, kBonusStart);
      break;
    case CurtainKind::Lose:
      w.destroyAll<Monster>();
      armStartRoll(w, kBonusEnd);
      break;
    case CurtainKind::Win:
      w.destroyAll<ControllerCredits>();
      w.destroyAll<Monster>();
      g.bigbonus = 0;
      armStartRoll(w, kBonusEnd);
      break;
  }
}

void sendCurtain(KenoWorld& w, CurtainKind kind) {
  static constexpr std::array<void (*)(KenoWorld&), 3> kSend{
      [](KenoWorld& v) {
        v.create<BonusActivatedLeft>(-kScreenWidth / 2, 0);
        v.create<BonusActivatedRight>(kScreenWidth, 0);
      },
      [](KenoWorld& v) {
        v.create<BonusLoseLeft>(-kScreenWidth / 2, 0);
        v.create<BonusLoseRight>(kScreenWidth, 0);
      },
      [](KenoWorld& v) {
        v.create<BonusWinLeft>(-kScreenWidth / 2, 0);
        v.create<BonusWinRight>(kScreenWidth, 0);
      },
  };
  kSend[static_cast<size_t>(kind)](w);
}

void startBonusCurtain(KenoWorld& w) {
  sendCurtain(w, CurtainKind::Activated);
  w.play(DoorCreak);
}

BonusText::BonusText() {
  pressable = false;
  sprite = sBonusText;
  imageSpeed = 0.6;
  layer = layers::kBonusText;
}

ControllerCredits::ControllerCredits() { layer = layers::kBonusTotal; }

void ControllerCredits::draw() {
  if (state().bigbonus == 1)
    world().text(showNumber(state().bonuspaid), Font::BonusTotal, palette::kPaleGreen,
                 Align::Center, kScreenWidth / 2, 270);
}

Monster::Monster() {
  pressable = false;
  sprite = sMonster;
  layer = layers::kMonster;
}

}  // namespace vk
