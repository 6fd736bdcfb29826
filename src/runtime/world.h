// World: the current screen with its live objects, the platform, the random source, the frame loop.
#pragma once

// One frame, in this order:
//   1. presses and keys: each queued press goes to the topmost visible, not
//      suspended, pressable object whose image box contains the point; then the keys move the
//      focus, press the focused object (Return) or press the object the screen binds to them,
//      each as a press at the object's centre; the Back key and the other keys are readable
//      through backPressed() and keyPressed() for the rest of the frame;
//   2. timers count down, in creation order of the objects and then by number,
//      and fire at 0 (a timer armed in this frame does not count in it);
//   3. step of every live, not suspended object that existed before this frame;
//   4. motion (x += hspeed, y += vspeed), image animation, then overlap
//      callbacks for the objects that collide (boxes must overlap strictly);
//   5. draw: the background, then every visible, not suspended object by layer
//      (creation order within a layer);
//   6. deferred work: destroyed objects are freed, and a requested change of
//      screen happens: every object of the old screen ends with its timers, the
//      new screen's placed objects are created, then get their screen start.
// From the moment a change of screen is asked for, the old screen's objects get
// no further timers, steps or overlaps in that frame (they only draw it), so
// nothing of a screen being left happens after the leaving.
// An object created during a frame is found by exists() at once, draws in that
// frame and steps, moves and animates from the next. A destroyed object gets no further callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/assets.h"
#include "runtime/object.h"
#include "runtime/platform.h"
#include "runtime/random.h"
#include "runtime/voice.h"

namespace vk {

class World;

// One object placed on a screen by its layout table.
struct Placed {
  Object* (*make)(World& world, double x, double y);
  double x, y;
};

// A key that presses an object of the screen, as a press at its centre would.
struct KeyBinding {
  Key key;
  const char* object;  // by name
};

struct ScreenDef {
  const char* name;
  std::vector<Placed> objects;
  // The object the focus starts on when the screen starts; none: the first it can be on.
  const char* focusStart = nullptr;
  std::vector<KeyBinding> keys = {};
  // The screen reads the left and right arrows itself: up and down then walk the focus through
  // the screen in reading order.
  bool ownsLeftRight = false;
};

// The focus ring's painter: draws the ring around the focused object's box.
using FocusPainter = void (*)(World& world, const Box& box);
// What the focused object is called and how it stands, as a listening player hears it.
using FocusSpeaker = std::string (*)(World& world, const Object& focused);
// Why an object refuses the press a key gave it, as a listening player hears it.
using RefusalSpeaker = std::string (*)(World& world, const Object& refusing);

class World {
 public:
  World(Platform& platform, RandomSource& random, Catalogue catalogue,
        std::vector<ScreenDef> screens);
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Seeds the random source at start-up instead of the clock (--seed, tests).
  std::optional<std::uint64_t> fixedSeed;

  Platform& platform() { return platform_; }
  RandomSource& random() { return random_; }
  const Catalogue& catalogue() const { return catalogue_; }
  const SpriteInfo& spriteInfo(SpriteId id) const {
    return catalogue_.sprites[static_cast<size_t>(id)];
  }

  // Enters the first screen at launch: its objects, their app start, then their screen start.
  void start(int screen);
  void frame();
  std::uint64_t frameNumber() const { return frame_; }

  // Input, applied at the start of the next frame.
  void press(double x, double y);
  void back();
  bool backPressed() const { return backPressed_; }
  void key(Key k);
  bool keyPressed(Key k) const { return (keysPressed_ & keyBit(k)) != 0; }
  Object* objectAt(double x, double y) const;

  // The focus: one object of the screen that the keyboard and a controller press. Shown from
  // the first key on; a press of the pointer hides it (and puts it on what was pressed).
  // The focused object, or nullptr when nothing on the screen can have it.
  Object* focused();
  bool focusShown() const { return focusShown_; }
  // Live, shown, pressable, with an image, a press at its centre reaches it, and nothing drawn
  // over it hides that centre (Object::hides).
  bool canFocus(const Object& o) const;
  void setFocusPainter(FocusPainter paint) { focusPainter_ = paint; }
  // While the focus is shown, each frame that ends with it on another object, or with a key
  // taken and the focused object's words changed, says them (Platform::announce).
  void setFocusSpeaker(FocusSpeaker speak) { focusSpeaker_ = speak; }
  // A key that presses an object refusing the press says why.
  void setRefusalSpeaker(RefusalSpeaker speak) { refusalSpeaker_ = speak; }
  // Runs at the end of every frame, after a change of screen and before the focus is said: what
  // listens for the screens and keys a listening player is told about.
  void setListener(std::function<void(World&)> listen) { listener_ = std::move(listen); }
  // Every message as it goes to the listening player, with its frame (--say).
  void setSaidLog(std::function<void(std::uint64_t frame, std::string_view words)> log) {
    saidLog_ = std::move(log);
  }

  // Kinds.
  template <class T, class... Args>
  T& create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& obj = *owned;
    adopt(std::move(owned), x, y);
    obj.create();
    return obj;
  }
  template <class T>
  T* first() const {
    const std::vector<Object*>& live = kind<T>();
    return live.empty() ? nullptr : static_cast<T*>(live.front());
  }
  template <class T>
  bool exists() const {
    return !kind<T>().empty();
  }
  template <class T>
  int count() const {
    return static_cast<int>(kind<T>().size());
  }
  // Calls fn for every live object of kind T; objects created meanwhile are not visited.
  template <class T, class F>
  void each(F&& fn) {
    const std::vector<Object*>& live = kind<T>();
    if (live.empty()) return;
    // fn may create or destroy objects of the kind, which changes the cache: it walks a copy,
    // on the stack for the few objects a kind usually has.
    constexpr size_t kOnStack = 32;
    Object* onStack[kOnStack];
    std::vector<Object*> onHeap;
    Object* const* copy = onStack;
    const size_t n = live.size();
    if (n <= kOnStack) {
      std::copy(live.begin(), live.end(), onStack);
    } else {
      onHeap = live;
      copy = onHeap.data();
    }
    for (size_t i = 0; i < n; ++i)
      if (!copy[i]->destroyed_) fn(*static_cast<T*>(copy[i]));
  }
  template <class T>
  void destroyAll() {
    each<T>([this](T& t) { destroy(t); });
  }
  void destroy(Object& obj);
  Object* findByName(std::string_view name) const;
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

  // Whether frames draw; tools that only simulate turn it off (steps and timers still run).
  void setDrawing(bool on) { drawing_ = on; }

  // Screens.
  void goTo(int screen);  // happens at the end of the frame
  int screen() const { return screen_; }
  const char* screenName() const { return screens_[static_cast<size_t>(screen_)].name; }
  void setBackground(SpriteId sprite) { background_ = sprite; }
  SpriteId background() const { return background_; }

  // Suspends every live object but keep; resumeAll gives every object back its callbacks.
  void suspendOthers(const Object& keep);
  void resumeAll();

  // Services for objects.
  void play(SoundId s) { platform_.playSound(s); }
  void loop(SoundId s) { platform_.loopSound(s); }
  void stop(SoundId s) { platform_.stopSound(s); }
  bool playing(SoundId s) const { return platform_.soundPlaying(s); }
  // Fonts are the game's own enum, named where its font table stands; the backend gets the row.
  template <class FontEnum>
  requires std::is_enum_v<FontEnum>
  void text(std::string_view s, FontEnum font, Color c, Align a, double x, double y) {
    platform_.drawText(s, static_cast<int>(font), c, a, x, y);
    voice_.textDrawn(s);
  }
  // What a listening player hears (Platform::announce), paced by the voice: a reply to the
  // player at the end of this frame, news once the last message has had its time.
  Voice& voice() { return voice_; }
  void say(std::string words, Voice::Pace pace) { voice_.say(std::move(words), pace); }
  void announce(std::string_view text) { say(std::string(text), Voice::Pace::Reply); }
  void endApp();
  bool ended() const { return ended_; }

 private:
  // The live objects of a kind, in creation order: built by the first query, then kept up to
  // date as objects come and go (one test of the new object per kind, not a rescan of the screen).
  struct KindCache {
    bool valid = false;
    bool (*is)(const Object&) = nullptr;
    std::vector<Object*> objects;
  };
  static int nextKindKey();
  template <class T>
  static int kindKey() {
    static const int key = nextKindKey();
    return key;
  }
  template <class T>
  static bool isKind(const Object& o) {
    return dynamic_cast<const T*>(&o) != nullptr;
  }
  template <class T>
  const std::vector<Object*>& kind() const {
    const auto key = static_cast<size_t>(kindKey<T>());
    if (kinds_.size() <= key) kinds_.resize(key + 1);
    KindCache& c = kinds_[key];
    if (!c.valid) {
      c.is = &isKind<T>;
      c.objects.clear();
      for (auto& o : objects_)
        if (!o->destroyed_ && c.is(*o)) c.objects.push_back(o.get());
      c.valid = true;
    }
    return c.objects;
  }
  void forgetKinds();

  void adopt(std::unique_ptr<Object> obj, double x, double y);
  void pressAt(double x, double y);
  void takeKeys();
  void moveFocus(Direction d);
  Object* nearest(const Object& from, Direction d) const;
  Object* walkInReadingOrder(const Object& from, int step) const;
  void setFocus(Object* o);
  static bool drawnOver(const Object& over, const Object& under);
  bool hiddenAt(const Object& o, double x, double y) const;
  void speakFocus();
  void pressByKey(Object& o);
  void sayWhatWaits();
  void enterScreen(int screen, bool launch);
  void drawFrame();
  void clearObjects();

  Platform& platform_;
  RandomSource& random_;
  Catalogue catalogue_;
  std::vector<ScreenDef> screens_;

  std::vector<std::unique_ptr<Object>> objects_;
  std::uint64_t frame_ = 0;
  std::uint64_t nextOrder_ = 0;
  int screen_ = 0;
  int pendingScreen_ = -1;
  SpriteId background_ = kNoSprite;
  struct Press {
    double x, y;
  };
  std::vector<Press> presses_;
  std::vector<Press> pressing_;     // this frame's presses; kept to reuse its memory
  std::vector<Object*> drawOrder_;  // this frame's drawing order; kept likewise
  bool pendingBack_ = false;
  bool backPressed_ = false;
  static unsigned keyBit(Key k) { return 1u << static_cast<unsigned>(k); }
  unsigned pendingKeys_ = 0;
  unsigned keysPressed_ = 0;
  bool ended_ = false;
  bool drawing_ = true;
  Object* focus_ = nullptr;
  double focusX_ = kScreenWidth / 2.0, focusY_ = kScreenHeight / 2.0;  // where it was last
  bool focusShown_ = false;
  FocusPainter focusPainter_ = nullptr;
  FocusSpeaker focusSpeaker_ = nullptr;
  RefusalSpeaker refusalSpeaker_ = nullptr;
  std::function<void(World&)> listener_;
  std::function<void(std::uint64_t, std::string_view)> saidLog_;
  Voice voice_;
  const Object* spokenFocus_ = nullptr;  // what was said last, of which object
  std::string spoken_;
  mutable std::vector<KindCache> kinds_;
};

// A layout entry: place<T>(x, y) creates a T; extra arguments go to its constructor.
template <class T, auto... Args>
Placed place(double x, double y) {
  return Placed{
      [](World& w, double px, double py) -> Object* { return &w.create<T>(px, py, Args...); }, x,
      y};
}

}  // namespace vk
