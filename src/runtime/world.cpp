// World: the frame loop, objects by kind, screens and suspension.
#include "runtime/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace vk {

World::World(Platform& platform, RandomSource& random, Catalogue catalogue,
             std::vector<ScreenDef> screens)
    : platform_(platform), random_(random), catalogue_(catalogue), screens_(std::move(screens)) {}

World::~World() = default;

int World::nextKindKey() {
  static std::atomic<int> next{0};
  return next++;
}

void World::adopt(std::unique_ptr<Object> obj, double x, double y) {
  obj->world_ = this;
  obj->x = x;
  obj->y = y;
  obj->bornFrame_ = frame_;
  obj->order_ = nextOrder_++;
  for (KindCache& c : kinds_)
    if (c.valid && c.is(*obj)) c.objects.push_back(obj.get());
  objects_.push_back(std::move(obj));
}

void World::destroy(Object& obj) {
  if (&obj == focus_) focus_ = nullptr;  // its place stays in focusX_, focusY_
  if (&obj == spokenFocus_) spokenFocus_ = nullptr;
  if (!obj.destroyed_) {
    for (KindCache& c : kinds_)
      if (c.valid && c.is(obj)) std::erase(c.objects, &obj);
  }
  obj.destroyed_ = true;
  obj.timers_.clear();
}

void World::forgetKinds() {
  for (KindCache& c : kinds_) {
    c.valid = false;
    c.objects.clear();
  }
}

Object* World::findByName(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name() == name) return o.get();
  return nullptr;
}

void World::press(double x, double y) { presses_.push_back({x, y}); }
void World::back() { pendingBack_ = true; }
void World::key(Key k) {
  if (k == Key::Back) pendingBack_ = true;
  pendingKeys_ |= keyBit(k);
}

Object* World::objectAt(double x, double y) const {
  Object* best = nullptr;
  for (auto& o : objects_) {
    if (o->destroyed_ || o->suspended_ || !o->visible || !o->pressable) continue;
    Box b;
    if (!o->box(b)) continue;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) continue;
    if (!best || o->layer >= best->layer) best = o.get();  // later objects lie on top
  }
  return best;
}

void World::goTo(int screen) { pendingScreen_ = screen; }

void World::suspendOthers(const Object& keep) {
  for (auto& o : objects_)
    if (o.get() != &keep) o->suspended_ = true;
}

void World::resumeAll() {
  for (auto& o : objects_) o->suspended_ = false;
}

void World::endApp() {
  if (ended_) return;
  ended_ = true;
  platform_.endApp();
}

void World::clearObjects() {
  focus_ = nullptr;
  spokenFocus_ = nullptr;
  focusX_ = kScreenWidth / 2.0;
  focusY_ = kScreenHeight / 2.0;
  forgetKinds();  // every object goes: the caches start again from the next query
  for (auto& o : objects_) destroy(*o);
  objects_.clear();
  background_ = kNoSprite;
}

void World::enterScreen(int screen, bool launch) {
  clearObjects();
  screen_ = screen;
  platform_.screenEntered();
  for (const Placed& p : screens_[static_cast<size_t>(screen)].objects) p.make(*this, p.x, p.y);
  std::vector<Object*> placed;
  for (auto& o : objects_) placed.push_back(o.get());
  if (launch)
    for (Object* o : placed)
      if (!o->destroyed_) o->appStart();
  for (Object* o : placed)
    if (!o->destroyed_) o->screenStart();
}

void World::start(int screen) { enterScreen(screen, true); }

void World::frame() {
  ++frame_;

  // 1. Presses and keys.
  backPressed_ = pendingBack_;
  pendingBack_ = false;
  keysPressed_ = pendingKeys_;
  pendingKeys_ = 0;
  pressing_.clear();
  pressing_.swap(presses_);  // a press made by a press callback waits for the next frame
  for (const Press& p : pressing_) {
    // The pointer's press puts the focus on what it pressed, out of sight until the next key.
    focusShown_ = false;
    if (Object* o = objectAt(p.x, p.y); o && canFocus(*o)) setFocus(o);
    pressAt(p.x, p.y);
  }
  if (keysPressed_ != 0) takeKeys();

  // 2. Timers. Once a change of screen is asked for, the old screen's objects
  // are ending: they get no more timers, steps or contacts, only their last draw.
  size_t n = objects_.size();
  for (size_t i = 0; i < n && pendingScreen_ < 0; ++i) {
    Object* o = objects_[i].get();
    for (size_t k = 0; k < o->timers_.size(); ++k) {
      if (o->destroyed_ || o->suspended_ || pendingScreen_ >= 0) break;
      Object::Timer& t = o->timers_[k];
      if (t.left <= 0 || t.armedFrame == frame_) continue;
      if (--t.left == 0) {
        t.left = -1;
        o->timer(static_cast<int>(k));
      }
    }
  }

  // 3. Steps.
  n = objects_.size();
  for (size_t i = 0; i < n && pendingScreen_ < 0; ++i) {
    Object* o = objects_[i].get();
    if (!o->destroyed_ && !o->suspended_ && o->bornFrame_ < frame_) o->step();
  }

  // 4. Motion, animation, overlap.
  n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    Object* o = objects_[i].get();
    if (o->destroyed_ || o->suspended_ || o->bornFrame_ == frame_) continue;
    if (o->hspeed != 0 || o->vspeed != 0) {  // most objects stand still: no store
      o->x += o->hspeed;
      o->y += o->vspeed;
    }
    if (o->imageSpeed != 0 && o->sprite != kNoSprite) {
      double frames = spriteInfo(o->sprite).frames;
      o->frame = std::fmod(o->frame + o->imageSpeed, frames);
      if (o->frame < 0) o->frame += frames;
    }
  }
  for (size_t i = 0; i < n && pendingScreen_ < 0; ++i) {
    Object* a = objects_[i].get();
    if (!a->collides || a->destroyed_ || a->suspended_) continue;
    Box ba;
    if (!a->box(ba)) continue;
    for (size_t j = 0; j < n && !a->destroyed_; ++j) {
      Object* b = objects_[j].get();
      if (b == a || b->destroyed_ || b->suspended_) continue;
      Box bb;
      if (!b->box(bb)) continue;
      if (ba.left < bb.right && bb.left < ba.right && ba.top < bb.bottom && bb.top < ba.bottom)
        a->overlap(*b);
    }
  }

  // 5. Draw (the texts a listening player is read come from it).
  voice_.drawBegins();
  if (drawing_) drawFrame();
  voice_.drawEnds();

  // 6. Deferred work.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
  if (pendingScreen_ >= 0) {
    int next = pendingScreen_;
    pendingScreen_ = -1;
    enterScreen(next, false);
  }
  if (listener_) listener_(*this);
  speakFocus();
  sayWhatWaits();
}

void World::sayWhatWaits() {
  const std::string message = voice_.take(frame_);
  if (message.empty()) return;
  platform_.announce(message);
  if (saidLog_) saidLog_(frame_, message);
}

void World::drawFrame() {
  platform_.beginFrame();
  if (background_ != kNoSprite) platform_.drawSprite(background_, 0, 0, 0);
  std::vector<Object*>& order = drawOrder_;
  order.clear();
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->suspended_ && o->visible) order.push_back(o.get());
  // By layer, then creation order (objects_ holds them in creation order): a stable sort by
  // layer, without the buffer std::stable_sort allocates, and none at all when already in order.
  auto byLayer = [](const Object* l, const Object* r) { return l->layer < r->layer; };
  if (!std::is_sorted(order.begin(), order.end(), byLayer))
    std::sort(order.begin(), order.end(), [](const Object* l, const Object* r) {
      return l->layer != r->layer ? l->layer < r->layer : l->order_ < r->order_;
    });
  // The ring is drawn with what it marks: just under the first thing drawn over it that hides
  // what lies beneath (a curtain closing over a button covers the button's ring too), else last.
  Object* ringed = focusShown_ && focusPainter_ != nullptr ? focused() : nullptr;
  Box ring;
  if (ringed != nullptr && !ringed->box(ring)) ringed = nullptr;
  bool ringPassed = false;  // the focused object is drawn: the ring waits for the next hider
  for (size_t i = 0; i < order.size(); ++i) {
    Object* o = order[i];
    if (o->destroyed_) continue;
    if (ringed != nullptr && ringPassed) {
      Box hidden;
      if (o->hides(hidden)) {
        focusPainter_(*this, ring);
        ringed = nullptr;
      }
    }
    o->draw();
    if (o == ringed) ringPassed = true;
  }
  if (ringed != nullptr) focusPainter_(*this, ring);
  platform_.endFrame();
}

}  // namespace vk
