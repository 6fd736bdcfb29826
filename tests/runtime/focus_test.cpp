// The focus: where it starts, how the arrows move it, what Return and the bound keys press, and
// how the pointer hides it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/headless/headless_platform.h"
#include "runtime/world.h"

namespace vk {
namespace {

constexpr std::array<SpriteInfo, 2> kSprites{{
    {"button", 1, 40, 20, 0, 0},
    {"cover", 1, 960, 640, 0, 0},
}};
const Catalogue kCatalogue{kSprites, {}, {}};

std::vector<std::string> pressed;

// A button that logs its presses; `refuse` makes it take none now.
class Button : public Object {
 public:
  explicit Button(std::string tag) : tag_(std::move(tag)) { sprite = 0; }
  std::string name() const override { return tag_; }
  void press() override { pressed.push_back(tag_); }
  bool acceptsPress() const override { return !refuse; }
  bool refuse = false;

 private:
  std::string tag_;
};

// Buttons in a row that step the focus themselves, wrapping, like a board's cells.
class Step : public Button {
 public:
  explicit Step(int i) : Button("s" + std::to_string(i)), i_(i) {}
  Object* focusNeighbour(Direction d) override {
    if (d != Direction::Left && d != Direction::Right) return nullptr;
    const int next = (i_ + (d == Direction::Right ? 1 : 2)) % 3;
    return world().findByName("s" + std::to_string(next));
  }

 private:
  int i_;
};

#define BUTTON(N)       \
  struct N : Button {   \
    N() : Button(#N) {} \
  }
BUTTON(A);
BUTTON(B);
BUTTON(C);
BUTTON(D);
BUTTON(Far);
#undef BUTTON

// Four buttons in a square with one far to the right of the lower row, then the stepping row:
//   A(100,100)  B(200,100)
//   C(100,200)  D(200,200)          Far(600,210)
//   s0(100,400) s1(200,400) s2(300,400)
std::vector<Box> rings;  // the boxes the focus painter was handed

class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    pressed.clear();
    rings.clear();
    std::vector<ScreenDef> screens{
        {"grid",
         {place<A>(100, 100), place<B>(200, 100), place<C>(100, 200), place<D>(200, 200),
          place<Far>(600, 210), place<Step, 0>(100, 400), place<Step, 1>(200, 400),
          place<Step, 2>(300, 400)},
         "B",
         {{Key::Space, "D"}}},
        {"list", {place<A>(100, 100), place<B>(200, 100), place<C>(100, 200)}, nullptr, {}, true},
    };
    world = std::make_unique<World>(platform, random, kCatalogue, std::move(screens));
    world->setFocusPainter([](World&, const Box& b) { rings.push_back(b); });
    world->start(0);
  }
  void key(Key k) {
    world->key(k);
    world->frame();
  }
  std::string focus() {
    Object* f = world->focused();
    return f ? f->name() : "";
  }
  Button& button(const char* name) { return *static_cast<Button*>(world->findByName(name)); }

  HeadlessPlatform platform;
  ScriptedRandom random;
  std::unique_ptr<World> world;
};

TEST_F(FocusTest, StartsHiddenOnTheScreensFirstFocusAndTheFirstKeyOnlyShowsIt) {
  world->frame();
  EXPECT_EQ(focus(), "B");
  EXPECT_FALSE(world->focusShown());
  EXPECT_TRUE(rings.empty());
  key(Key::Left);  // shows the focus where it is
  EXPECT_TRUE(world->focusShown());
  EXPECT_EQ(focus(), "B");
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].left, 200);
  EXPECT_EQ(rings[0].bottom, 120);
  key(Key::Left);
  EXPECT_EQ(focus(), "A");
  EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusTest, ArrowsGoToTheNearestObjectThatWayThatTakesAPress) {
  key(Key::Other);
  struct Move {
    Key key;
    const char* to;
  } moves[] = {
      {Key::Down, "D"},    {Key::Right, "Far"},  // far, but the only one that way in its row
      {Key::Right, "Far"},                       // nothing further: it stays
      {Key::Left, "D"},    {Key::Up, "B"},      {Key::Up, "B"},
      {Key::Left, "A"},    {Key::Down, "C"},    {Key::Down, "s0"},
  };
  for (const Move& m : moves) {
    key(m.key);
    EXPECT_EQ(focus(), m.to);
  }
  key(Key::Up);
  button("C").refuse = true;  // what takes no press now is passed over
  key(Key::Down);
  EXPECT_EQ(focus(), "s0");
  key(Key::Up);
  EXPECT_EQ(focus(), "A");
  EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusTest, ObjectsThatStepTheFocusThemselvesWrapAndSkipWhatRefuses) {
  key(Key::Other);
  for (Key k : {Key::Down, Key::Down, Key::Left}) key(k);  // B, D, s1 (nearest below D), s0
  EXPECT_EQ(focus(), "s0");
  key(Key::Left);  // wraps to the end of the row
  EXPECT_EQ(focus(), "s2");
  button("s0").refuse = true;
  key(Key::Right);  // past s0 to s1
  EXPECT_EQ(focus(), "s1");
  button("s2").refuse = true;
  key(Key::Right);  // round the row to itself: then the nearest that way off the row
  EXPECT_EQ(focus(), "Far");
}

TEST_F(FocusTest, ReturnAndTheBoundKeysPressAsAPressAtTheCentreWould) {
  key(Key::Return);  // the first key only shows the focus
  EXPECT_TRUE(pressed.empty());
  key(Key::Return);
  EXPECT_EQ(pressed, (std::vector<std::string>{"B"}));
  button("B").refuse = true;  // the focus stays on it; the press is the object's to refuse
  key(Key::Return);
  EXPECT_EQ(pressed, (std::vector<std::string>{"B", "B"}));
  key(Key::Space);  // bound to D, wherever the focus is
  EXPECT_EQ(pressed, (std::vector<std::string>{"B", "B", "D"}));
  EXPECT_EQ(focus(), "B");
  // A cover over everything takes the presses at the centres, as it would take the pointer's.
  struct Cover : Button {
    Cover() : Button("cover") {
      sprite = 1;
      layer = 5;
    }
  };
  world->create<Cover>(0, 0);
  key(Key::Space);
  EXPECT_EQ(pressed.back(), "cover");
  EXPECT_EQ(focus(), "cover");  // the only object a press reaches now
}

TEST_F(FocusTest, ThePointerHidesTheFocusAndPutsItOnWhatItPressed) {
  key(Key::Other);
  world->press(105, 205);  // C
  world->frame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"C"}));
  EXPECT_FALSE(world->focusShown());
  rings.clear();
  world->frame();
  EXPECT_TRUE(rings.empty());
  key(Key::Right);  // shows it on C, without moving
  EXPECT_EQ(focus(), "C");
  EXPECT_TRUE(world->focusShown());
}

TEST_F(FocusTest, ALostFocusGoesBackToTheFirstFocusOrToWhatLiesNearest) {
  key(Key::Other);
  key(Key::Down);
  EXPECT_EQ(focus(), "D");
  world->destroy(*world->findByName("D"));
  world->frame();
  EXPECT_EQ(focus(), "B");  // the screen's first focus
  world->destroy(*world->findByName("B"));
  world->frame();
  EXPECT_EQ(focus(), "A");  // nearest where B was (C and D are farther or gone)
  world->findByName("A")->visible = false;
  EXPECT_EQ(focus(), "C");
}

TEST_F(FocusTest, AScreenThatOwnsLeftAndRightWalksUpAndDownInReadingOrder) {
  world->goTo(1);
  world->frame();
  key(Key::Other);
  EXPECT_EQ(focus(), "B");  // no first focus named: what lies nearest the middle of the screen
  std::vector<std::string> walk;
  for (Key k : {Key::Down, Key::Down, Key::Down, Key::Up, Key::Left, Key::Right}) {
    key(k);
    walk.push_back(focus());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"C", "A", "B", "A", "A", "A"}));
}

}  // namespace
}  // namespace vk
