// The World's focus: which object the keys press, how the arrows move it, and the keys' presses.
#include <cmath>
#include <limits>

#include "runtime/world.h"

namespace vk {
namespace {

struct Centre {
  double x, y;
};

Centre centreOf(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

// The gap between two spans on one axis; 0 when they overlap.
double gap(double lo1, double hi1, double lo2, double hi2) {
  return std::max(0.0, std::max(lo2 - hi1, lo1 - hi2));
}

bool horizontal(Direction d) { return d == Direction::Left || d == Direction::Right; }

constexpr struct {
  Key key;
  Direction direction;
} kArrows[] = {{Key::Up, Direction::Up},
               {Key::Down, Direction::Down},
               {Key::Left, Direction::Left},
               {Key::Right, Direction::Right}};

}  // namespace

void World::pressAt(double x, double y) {
  if (Object* o = objectAt(x, y)) o->press();
}

bool World::drawnOver(const Object& over, const Object& under) {
  return over.layer != under.layer ? over.layer > under.layer : over.order_ > under.order_;
}

bool World::hiddenAt(const Object& o, double x, double y) const {
  for (auto& h : objects_) {
    if (h->destroyed_ || h->suspended_ || !h->visible || !drawnOver(*h, o)) continue;
    Box b;
    if (h->hides(b) && x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
  }
  return false;
}

bool World::canFocus(const Object& o) const {
  if (o.destroyed_ || o.suspended_ || !o.visible || !o.pressable) return false;
  Box b;
  if (!o.box(b)) return false;
  const Centre c = centreOf(b);
  // A press at its centre reaches it, and a player can see it there: what a curtain hides lets
  // a touch through, but a key must not press what nobody sees.
  return objectAt(c.x, c.y) == &o && !hiddenAt(o, c.x, c.y);
}

void World::setFocus(Object* o) {
  focus_ = o;
  Box b;
  if (o != nullptr && o->box(b)) {
    const Centre c = centreOf(b);
    focusX_ = c.x;
    focusY_ = c.y;
  }
}

Object* World::focused() {
  if (focus_ != nullptr && canFocus(*focus_)) return focus_;
  // The focus was lost (its object went, or a dialog covers it) or the screen just started: the
  // screen's first focus when it can be had, else what lies nearest where the focus was.
  Object* pick = nullptr;
  if (const char* start = screens_[static_cast<size_t>(screen_)].focusStart) {
    Object* s = findByName(start);
    if (s != nullptr && canFocus(*s)) pick = s;
  }
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; pick == nullptr && i < 2; ++i) {
    // Something that takes a press now first; failing that, anything the focus can be on.
    for (auto& o : objects_) {
      if (!canFocus(*o) || (i == 0 && !o->acceptsPress())) continue;
      Box b;
      o->box(b);
      const Centre c = centreOf(b);
      const double d = std::hypot(c.x - focusX_, c.y - focusY_);
      if (d < best) {
        best = d;
        pick = o.get();
      }
    }
  }
  // Nothing can have it now (a curtain hides the whole screen): it stays where it was, to come
  // back there when the screen shows again.
  if (pick != nullptr) setFocus(pick);
  return pick;
}

// The object that way whose box lies nearest, an object beside the way costing twice its
// distance aside; only objects that take a press now.
Object* World::nearest(const Object& from, Direction d) const {
  Box fb;
  if (!from.box(fb)) return nullptr;
  const Centre fc = centreOf(fb);
  const double sign = d == Direction::Left || d == Direction::Up ? -1 : 1;
  Object* best = nullptr;
  double bestScore = std::numeric_limits<double>::infinity();
  for (auto& o : objects_) {
    if (o.get() == &from || !canFocus(*o) || !o->acceptsPress()) continue;
    Box ob;
    o->box(ob);
    const Centre oc = centreOf(ob);
    const bool across = horizontal(d);
    const double along = sign * (across ? oc.x - fc.x : oc.y - fc.y);
    if (along < 1) continue;
    const double gapAlong = across ? gap(fb.left, fb.right, ob.left, ob.right)
                                   : gap(fb.top, fb.bottom, ob.top, ob.bottom);
    const double gapAside = across ? gap(fb.top, fb.bottom, ob.top, ob.bottom)
                                   : gap(fb.left, fb.right, ob.left, ob.right);
    const double aside = std::abs(across ? oc.y - fc.y : oc.x - fc.x);
    const double score = gapAlong + 2 * gapAside + 0.1 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = o.get();
    }
  }
  return best;
}

// The next (step 1) or previous (step -1) object in reading order, rows by their centres,
// wrapping at the ends: up and down on a screen that keeps left and right for itself.
Object* World::walkInReadingOrder(const Object& from, int step) const {
  auto before = [](const Object& a, const Object& b) {
    Box ba, bb;
    a.box(ba);
    b.box(bb);
    const Centre ca = centreOf(ba), cb = centreOf(bb);
    if (std::abs(ca.y - cb.y) > 1) return ca.y < cb.y;
    return ca.x < cb.x;
  };
  Object* next = nullptr;  // the nearest after `from` that way
  Object* wrap = nullptr;  // the first at the other end
  for (auto& o : objects_) {
    if (o.get() == &from || !canFocus(*o) || !o->acceptsPress()) continue;
    const bool ahead = step > 0 ? before(from, *o) : before(*o, from);
    if (ahead && (next == nullptr || (step > 0 ? before(*o, *next) : before(*next, *o))))
      next = o.get();
    if (!ahead && (wrap == nullptr || (step > 0 ? before(*o, *wrap) : before(*wrap, *o))))
      wrap = o.get();
  }
  return next != nullptr ? next : wrap;
}

void World::moveFocus(Direction d) {
  Object* from = focused();
  if (from == nullptr) return;
  if (screens_[static_cast<size_t>(screen_)].ownsLeftRight) {
    if (Object* o = walkInReadingOrder(*from, d == Direction::Down ? 1 : -1)) setFocus(o);
    return;
  }
  // An object that steps the focus itself (a board cell) is followed past whatever takes no
  // press now, until the steps leave it (then the nearest object that way from the last) or
  // come round to where they began (then the nearest from there).
  Object* at = from;
  for (size_t guard = 0; guard <= objects_.size(); ++guard) {
    Object* next = at->focusNeighbour(d);
    if (next == nullptr) break;
    if (next == from) {
      at = from;
      break;
    }
    if (canFocus(*next) && next->acceptsPress()) {
      setFocus(next);
      return;
    }
    at = next;
  }
  if (Object* o = nearest(*at, d)) setFocus(o);
}

void World::speakFocus() {
  if (!focusShown_ || focusSpeaker_ == nullptr) {
    spokenFocus_ = nullptr;
    return;
  }
  Object* f = focused();
  if (f == nullptr) return;
  if (f == spokenFocus_ && keysPressed_ == 0) return;  // its own changes are the game's to say
  std::string words = focusSpeaker_(*this, *f);
  if (f == spokenFocus_ && words == spoken_) return;
  spokenFocus_ = f;
  spoken_ = std::move(words);
  if (!spoken_.empty()) say(spoken_, Voice::Pace::Focus);
}

void World::pressByKey(Object& o) {
  Box b;
  if (!o.box(b)) return;
  const Centre c = centreOf(b);
  if (Object* target = objectAt(c.x, c.y);
      target != nullptr && !target->acceptsPress() && refusalSpeaker_ != nullptr)
    if (std::string why = refusalSpeaker_(*this, *target); !why.empty()) announce(why);
  pressAt(c.x, c.y);
}

void World::takeKeys() {
  // The first key after the pointer only shows where the focus is; the keys then move and press.
  const bool shown = focusShown_;
  focusShown_ = true;
  const ScreenDef& screen = screens_[static_cast<size_t>(screen_)];
  if (shown) {
    for (const auto& a : kArrows)
      if (keyPressed(a.key) && (!screen.ownsLeftRight || !horizontal(a.direction)))
        moveFocus(a.direction);
    if (keyPressed(Key::Return) && pendingScreen_ < 0)
      if (Object* f = focused()) pressByKey(*f);
  }
  for (const KeyBinding& k : screen.keys) {
    if (!keyPressed(k.key) || pendingScreen_ >= 0) continue;
    if (Object* o = findByName(k.object)) pressByKey(*o);
  }
}

}  // namespace vk
