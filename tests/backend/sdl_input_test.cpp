// The input through SDL itself: every key name SDL gives is one the game knows; game controllers
// through SDL's virtual joysticks, plugged in and out while the game runs, each button as the key
// it stands for, a push of the left stick as one arrow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/keys.h"
#include "runtime/random.h"
#include "runtime/sdl/sdl_controllers.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/world.h"

namespace vk {
namespace {

class Controllers : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    pads = std::make_unique<SdlControllers>();
  }
  void TearDown() override {
    pads.reset();
    SDL_Quit();
  }
  // Plugs in a virtual controller with every button and axis; its joystick, to move its parts.
  SDL_Joystick* plugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    keys();  // the controller arrives
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }
  // The keys of the events queued so far.
  std::vector<Key> keys() {
    SDL_JoystickUpdate();
    std::vector<Key> out;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (std::optional<Key> k = pads->handle(e)) out.push_back(*k);
    return out;
  }
  std::unique_ptr<SdlControllers> pads;
};

// The names a script's `key` and `pad` take are SDL's own: every one SDL gives is known.
TEST(SdlNames, EveryKeyAndButtonNameSdlGivesIsKnown) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // its key map is the standard one
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  int named = 0;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const std::string name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
    if (name.empty() || name.find('#') != std::string::npos) continue;  // '#' starts a comment
    ++named;
    EXPECT_TRUE(keyNamed(lowerName(name)).has_value()) << name;
  }
  EXPECT_GT(named, 100);
  for (const char* k : {"Return", "Space", "Up", "B", "Keypad Enter", "Escape"})
    EXPECT_NE(keyNamed(lowerName(k)), Key::Other) << k;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(padButtonNamed(name).has_value()) << name;
  }
  SDL_Quit();
}

TEST_F(Controllers, ButtonsAreTheKeysTheyStandFor) {
  SDL_Joystick* j = plugIn();
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(pads->open(), 1);
  const struct {
    SDL_GameControllerButton button;
    Key key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_A, Key::Return},
               {SDL_CONTROLLER_BUTTON_B, Key::Back},
               {SDL_CONTROLLER_BUTTON_X, Key::B},
               {SDL_CONTROLLER_BUTTON_Y, Key::M},
               {SDL_CONTROLLER_BUTTON_START, Key::Space},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::E},
               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Q},
               {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
               {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right}};
  for (const auto& c : cases) {
    SDL_JoystickSetVirtualButton(j, c.button, 1);
    EXPECT_EQ(keys(), std::vector<Key>{c.key}) << c.button;
    SDL_JoystickSetVirtualButton(j, c.button, 0);  // letting go gives nothing
    EXPECT_TRUE(keys().empty()) << c.button;
  }
}

TEST_F(Controllers, APushOfTheLeftStickIsOneArrow) {
  SDL_Joystick* j = plugIn();
  ASSERT_NE(j, nullptr);
  const struct {
    SDL_GameControllerAxis axis;
    Sint16 value;
    std::vector<Key> keys;
  } moves[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 30000, {Key::Right}},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, {}},  // held: no more
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // not back yet
      {SDL_CONTROLLER_AXIS_LEFTX, 30000, {}},  // so no second push
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},      // back in the middle
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, {Key::Left}},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTY, 32767, {Key::Down}},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, {Key::Up}},  // straight across
      {SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}},         // the right stick moves nothing
  };
  for (const auto& m : moves) {
    SDL_JoystickSetVirtualAxis(j, m.axis, m.value);
    EXPECT_EQ(keys(), m.keys) << m.axis << " " << m.value;
  }
}

// Held one way, the d-pad or the stick runs the focus on as a held arrow key does; let go, it
// stops.
TEST_F(Controllers, ADpadOrStickHeldOneWayRepeats) {
  SDL_Joystick* j = plugIn();
  ASSERT_NE(j, nullptr);
  constexpr Uint32 kDelay = SdlControllers::kRepeatDelay, kEvery = SdlControllers::kRepeatEvery;
  for (bool stick : {false, true}) {
    SCOPED_TRACE(stick ? "stick" : "d-pad");
    const Uint32 t = SDL_GetTicks();
    if (stick)
      SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    else
      SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    EXPECT_EQ(keys(), std::vector<Key>{Key::Right});
    const Uint32 held = SDL_GetTicks();  // the push came between t and now
    EXPECT_FALSE(pads->repeat(t + kDelay - 1).has_value());
    EXPECT_EQ(pads->repeat(held + kDelay), Key::Right);
    EXPECT_FALSE(pads->repeat(held + kDelay + kEvery - 1).has_value());
    EXPECT_EQ(pads->repeat(held + kDelay + kEvery), Key::Right);
    if (stick)
      SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 0);
    else
      SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
    EXPECT_TRUE(keys().empty());
    EXPECT_FALSE(pads->repeat(held + 10 * kDelay).has_value());  // let go: no more
  }
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);  // not an arrow: no repeat
  const Uint32 t = SDL_GetTicks();
  EXPECT_EQ(keys(), std::vector<Key>{Key::Return});
  EXPECT_FALSE(pads->repeat(t + 10 * kDelay).has_value());
}

TEST_F(Controllers, PluggedInAndOutWhileTheGameRuns) {
  EXPECT_EQ(pads->open(), 0);
  SDL_Joystick* j = plugIn();
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(pads->open(), 1);
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
  keys();
  EXPECT_EQ(pads->open(), 0);
  j = plugIn();  // another one, later
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(pads->open(), 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(keys(), std::vector<Key>{Key::Return});
}

// The keyboard through the backend: keys by their names to the world, held arrows repeating,
// other held keys and shortcuts with Ctrl or Alt pressing nothing.
TEST(SdlKeyboard, KeysReachTheWorldByTheirNames) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vk-keys-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    static std::vector<std::vector<Key>> seen;  // the keys each frame's step saw
    struct Probe : Object {
      std::string name() const override { return "probe"; }
      void step() override {
        seen.emplace_back();
        for (int k = 0; k <= static_cast<int>(Key::Other); ++k)
          if (world().keyPressed(static_cast<Key>(k))) seen.back().push_back(static_cast<Key>(k));
      }
    };
    const Catalogue none{{}, {}, {}};
    SdlPlatform platform(none, SdlOptions{"keys test", "Velmora", "KeysTest", "",
                                          folder.string() + "/", false, false});
    ScriptedRandom random;
    World world(platform, random, none, {{"one", {place<Probe>(0, 0)}}});
    world.start(0);
    world.frame();  // the probe steps from the next frame
    auto frameWith = [&](SDL_Keycode sym, SDL_Scancode sc, Uint16 mod, Uint8 repeat) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.repeat = repeat;
      e.key.keysym.sym = sym;
      e.key.keysym.scancode = sc;
      e.key.keysym.mod = mod;
      SDL_PushEvent(&e);
      platform.pollEvents(world);
      seen.clear();
      world.frame();
      return seen.at(0);
    };
    const struct {
      SDL_Keycode sym;
      SDL_Scancode sc;
      Uint16 mod;
      Uint8 repeat;
      std::vector<Key> keys;
    } cases[] = {
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 0, {Key::Space}},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0, {Key::Return}},
        {SDLK_b, SDL_SCANCODE_B, KMOD_LSHIFT, 0, {Key::B}},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 0, {Key::Back}},
        {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 1, {Key::Up}},    // a held arrow runs on
        {SDLK_m, SDL_SCANCODE_M, KMOD_NONE, 1, {}},             // a held M bets once
        {SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL, 0, {Key::Other}},  // Ctrl+Q is not QUICK PICK
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 0, {Key::Other}},
    };
    for (const auto& c : cases) EXPECT_EQ(frameWith(c.sym, c.sc, c.mod, c.repeat), c.keys) << c.sym;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vk
