// The engine: frame order, timers, creation and destruction during a frame, screens, overlap,
// suspension.
#include "runtime/world.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/frames.h"
#include "runtime/headless/headless_platform.h"

namespace vk {
namespace {

constexpr std::array<SpriteInfo, 2> kSprites{{
    {"square", 2, 10, 10, 0, 0},
    {"centred", 1, 20, 20, 10, 10},
}};
constexpr std::array<SoundInfo, 1> kSounds{{{"beep", false}}};
const Catalogue kCatalogue{kSprites, kSounds, {}};

std::vector<std::string> journal;

// Writes every callback into the journal.
class Probe : public Object {
 public:
  explicit Probe(std::string tag = "p") : tag_(std::move(tag)) { sprite = 0; }
  std::string name() const override { return tag_; }
  void create() override { log("create"); }
  void appStart() override { log("app"); }
  void screenStart() override { log("start"); }
  void step() override { log("step"); }
  void press() override { log("press"); }
  void timer(int k) override { log("timer" + std::to_string(k)); }
  void draw() override { log("draw"); }
  void log(const std::string& what) { journal.push_back(tag_ + ":" + what); }

 private:
  std::string tag_;
};

struct Other : Probe {
  Other() : Probe("q") {}
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    journal.clear();
    std::vector<ScreenDef> screens{{"one", {place<Probe>(0, 0)}}, {"two", {place<Other>(50, 50)}}};
    world = std::make_unique<World>(platform, random, kCatalogue, std::move(screens));
    world->start(0);
  }
  Probe& probe() { return *world->first<Probe>(); }

  HeadlessPlatform platform;
  ScriptedRandom random;
  std::unique_ptr<World> world;
};

TEST_F(WorldTest, LaunchRunsCreateThenAppStartThenScreenStart) {
  EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:app", "p:start"}));
}

TEST_F(WorldTest, OneFrameRunsItsPhasesInOrder) {
  probe().setTimer(0, 1);
  world->press(5, 5);
  journal.clear();
  world->frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"p:press", "p:timer0", "p:step", "p:draw"}));
}

TEST_F(WorldTest, TimersCountFramesAndMayReArmThemselves) {
  struct Repeater : Probe {
    std::vector<unsigned long long> fired;
    void timer(int k) override {
      fired.push_back(world().frameNumber());
      if (k == 3 && fired.size() < 3) setTimer(3, 2);  // armed inside its own callback
    }
  };
  auto& r = world->create<Repeater>(0, 0);
  r.setTimer(3, secondsToFrames(0.05));  // 3 frames
  for (int i = 0; i < 10; ++i) world->frame();
  EXPECT_EQ(r.fired, (std::vector<unsigned long long>{3, 5, 7}));
  EXPECT_FALSE(r.anyTimerPending());
}

TEST_F(WorldTest, ATimerArmedByAnotherTimerInTheSameFrameWaitsItsFullCount) {
  struct Second : Probe {
    unsigned long long firedAt = 0;
    void timer(int) override { firedAt = world().frameNumber(); }
  };
  struct First : Probe {
    Second* other = nullptr;
    void timer(int) override { other->setTimer(0, 1); }
  };
  auto& first = world->create<First>(0, 0);
  auto& second = world->create<Second>(0, 0);
  first.other = &second;
  first.setTimer(0, 1);
  world->frame();
  EXPECT_EQ(second.firedAt, 0u);
  world->frame();
  EXPECT_EQ(second.firedAt, 2u);
}

TEST_F(WorldTest, CreatedDuringAFrameIsFoundAtOnceDrawsThenStepsFromTheNext) {
  struct Spawner : Probe {
    void step() override {
      if (!world().exists<Other>()) {
        world().create<Other>(0, 0);
        EXPECT_TRUE(world().exists<Other>());
      }
    }
  };
  world->create<Spawner>(0, 0);
  world->frame();
  journal.clear();
  world->frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "q:step"), 1);
}

TEST_F(WorldTest, DestroyedObjectsGetNoFurtherCallbacks) {
  struct Killer : Probe {
    void step() override { world().destroyAll<Other>(); }
  };
  world->create<Killer>(0, 0);
  auto& victim = world->create<Other>(0, 0);
  victim.setTimer(1, 2);
  world->frame();  // killer steps before the victim: the victim neither steps nor draws
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "q:step"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "q:draw"), 0);
  EXPECT_FALSE(world->exists<Other>());
  journal.clear();
  world->frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "q:timer1"), 0);
}

TEST_F(WorldTest, AChangeOfScreenWaitsForTheEndOfTheFrameAndEndsOldTimers) {
  probe().setTimer(0, 2);
  world->goTo(1);
  journal.clear();
  world->frame();
  // The old screen only draws its last frame; the new one is built at its end.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:draw", "q:create", "q:start"}));
  EXPECT_EQ(world->screen(), 1);
  EXPECT_FALSE(world->exists<Probe>() && world->first<Probe>()->name() == "p");
  journal.clear();
  world->frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:timer0"), 0);
}

TEST_F(WorldTest, NothingOfALeftScreenRunsAfterTheLeaving) {
  struct Leaver : Probe {
    Leaver() : Probe("l") {}
    void press() override { world().goTo(1); }
  };
  world->create<Leaver>(0, 0).layer = 9;
  probe().setTimer(0, 1);
  world->press(5, 5);
  journal.clear();
  world->frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:timer0"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:step"), 0);
  EXPECT_EQ(world->screen(), 1);
}

TEST_F(WorldTest, OverlapIsStrictAndMotionIsPerFrame) {
  struct Mover : Probe {
    int contacts = 0;
    Mover() { collides = true; }
    void overlap(Object&) override { ++contacts; }
  };
  auto& a = world->create<Mover>(0, 100);  // 10 x 10 box at (0..10, 100..110)
  auto& b = world->create<Other>(12, 100);
  a.hspeed = 1;
  world->frame();  // x = 1
  world->frame();  // x = 2: edges touch at 12, no overlap
  EXPECT_EQ(a.x, 2);
  EXPECT_EQ(a.contacts, 0);
  world->frame();  // x = 3: overlap
  EXPECT_EQ(a.contacts, 1);
  (void)b;
}

TEST_F(WorldTest, AnObjectCreatedDuringAFrameMovesFromTheNext) {
  struct Launcher : Probe {
    Object* made = nullptr;
    void step() override {
      if (!made) {
        made = &world().create<Other>(0, 0);
        made->hspeed = 8;
      }
    }
  };
  auto& l = world->create<Launcher>(0, 0);
  world->frame();
  EXPECT_EQ(l.made->x, 0);
  world->frame();
  EXPECT_EQ(l.made->x, 8);
}

TEST_F(WorldTest, PressesGoToTheTopmostVisibleActiveObject) {
  auto& low = world->create<Other>(0, 0);
  auto& high = world->create<Other>(0, 0);
  high.layer = 5;
  EXPECT_EQ(world->objectAt(5, 5), &high);
  high.pressable = false;  // a decoration lets presses through
  EXPECT_EQ(world->objectAt(5, 5), &low);
  high.pressable = true;
  high.visible = false;
  EXPECT_EQ(world->objectAt(5, 5), &low);
  world->suspendOthers(high);
  EXPECT_EQ(world->objectAt(5, 5), nullptr);   // low and the probe are suspended, high hidden
  EXPECT_EQ(world->objectAt(10, 5), nullptr);  // right edge is outside
}

TEST_F(WorldTest, SuspendedObjectsStandStillUntilResumed) {
  struct Keeper : Probe {
    Keeper() : Probe("k") {}
  };
  auto& keeper = world->create<Keeper>(0, 0);
  Probe& p = probe();
  p.setTimer(0, 2);
  p.hspeed = 1;
  world->suspendOthers(keeper);
  journal.clear();
  for (int i = 0; i < 5; ++i) world->frame();
  for (const auto& line : journal) EXPECT_EQ(line.substr(0, 2), "k:");
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.timerLeft(0), 2);
  world->resumeAll();
  journal.clear();
  world->frame();
  world->frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:timer0"), 1);
  EXPECT_EQ(p.x, 2);
}

TEST_F(WorldTest, ImagesAnimateAtTheirRateAndLoop) {
  Probe& p = probe();
  p.imageSpeed = 0.6;
  world->frame();
  EXPECT_NEAR(p.frame, 0.6, 1e-9);
  world->frame();
  EXPECT_NEAR(p.frame, 1.2, 1e-9);
  world->frame();
  EXPECT_NEAR(p.frame, 1.8, 1e-9);
  world->frame();
  EXPECT_NEAR(p.frame, 0.4, 1e-9);  // two frames in the sprite
}

TEST(Frames, SecondsBecomeWholeFrames) {
  EXPECT_EQ(secondsToFrames(0.75), 45);
  EXPECT_EQ(secondsToFrames(0.5), 30);
  EXPECT_EQ(secondsToFrames(0.2), 12);
  EXPECT_EQ(secondsToFrames(0.1), 6);
  EXPECT_EQ(secondsToFrames(5), 300);
}

}  // namespace
}  // namespace vk
