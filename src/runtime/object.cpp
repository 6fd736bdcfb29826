// Object: timers, image box and default drawing.
#include "runtime/object.h"

#include <cmath>

#include "runtime/world.h"

namespace vk {

void Object::draw() {
  if (sprite == kNoSprite) return;
  const SpriteInfo& info = world_->spriteInfo(sprite);
  int f = static_cast<int>(std::floor(frame));
  if (info.frames > 0) f = ((f % info.frames) + info.frames) % info.frames;
  world_->platform().drawSprite(sprite, f, x, y);
}

void Object::setTimer(int k, int frames) {
  if (k < 0) return;
  if (static_cast<size_t>(k) >= timers_.size()) timers_.resize(static_cast<size_t>(k) + 1);
  timers_[static_cast<size_t>(k)] =
      Timer{frames < 1 ? 1 : frames, world_ ? world_->frameNumber() : 0};
}

void Object::clearTimer(int k) {
  if (k >= 0 && static_cast<size_t>(k) < timers_.size()) timers_[static_cast<size_t>(k)].left = -1;
}

bool Object::timerPending(int k) const { return timerLeft(k) > 0; }

int Object::timerLeft(int k) const {
  if (k < 0 || static_cast<size_t>(k) >= timers_.size()) return -1;
  return timers_[static_cast<size_t>(k)].left;
}

bool Object::anyTimerPending() const {
  for (auto& t : timers_)
    if (t.left > 0) return true;
  return false;
}

void Object::destroy() { world_->destroy(*this); }

bool Object::box(Box& out) const {
  if (sprite == kNoSprite) return false;
  const SpriteInfo& info = world_->spriteInfo(sprite);
  out.left = x - info.originX;
  out.top = y - info.originY;
  out.right = out.left + info.width;
  out.bottom = out.top + info.height;
  return true;
}

}  // namespace vk
