// Object: the base of everything placed on a screen, with its callbacks and frame-counted timers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/platform.h"

namespace vk {

class World;

struct Box {
  double left, top, right, bottom;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // The kind's name as the game calls it ("StartRoll", "Normal17"); scripts tap objects by it.
  virtual std::string name() const = 0;

  // Callbacks. create runs inside World::create, once the object is placed.
  virtual void create() {}
  virtual void appStart() {}
  virtual void screenStart() {}
  virtual void step() {}
  virtual void press() {}
  virtual void timer(int /*k*/) {}
  virtual void overlap(Object& /*other*/) {}
  // Draws the current image frame of the sprite at (x, y); override to draw more.
  virtual void draw();
  // Whether a press would be taken now; a press is taken only when it says yes.
  virtual bool acceptsPress() const { return true; }
  // Where the focus goes from here in direction d, for objects that step it themselves (the
  // board, cell by cell); nullptr: to the nearest object that way.
  virtual Object* focusNeighbour(Direction /*d*/) { return nullptr; }
  // The part of the screen this object hides now, when it hides any (a closed curtain, a box
  // over the screen): what it is drawn over there cannot be seen, so it takes no focus, and a
  // focus ring it covers is drawn under it.
  virtual bool hides(Box& /*out*/) const { return false; }

  double x = 0, y = 0;
  SpriteId sprite = kNoSprite;
  double frame = 0;       // image frame; its whole part is drawn
  double imageSpeed = 0;  // image frames per screen frame, looping
  double hspeed = 0, vspeed = 0;
  bool visible = true;
  int layer = 0;          // higher layers draw in front and take presses first
  bool collides = false;  // whether this object gets overlap callbacks
  bool pressable = true;  // decorations let presses through to what lies under them

  // Arms timer k to fire after `frames` frames (1: in the next frame). Re-arming replaces.
  void setTimer(int k, int frames);
  void clearTimer(int k);
  bool timerPending(int k) const;
  int timerLeft(int k) const;  // frames until it fires, -1 when idle
  bool anyTimerPending() const;

  bool suspended() const { return suspended_; }
  bool destroyed() const { return destroyed_; }
  void destroy();
  // The image box of the current sprite; false for an object without a sprite.
  bool box(Box& out) const;

  World& world() const { return *world_; }

 private:
  friend class World;
  struct Timer {
    int left = -1;
    std::uint64_t armedFrame = 0;
  };
  World* world_ = nullptr;
  std::vector<Timer> timers_;
  bool suspended_ = false;
  bool destroyed_ = false;
  std::uint64_t bornFrame_ = 0;
  std::uint64_t order_ = 0;
};

}  // namespace vk
