// Cost of one headless frame: a screen of 100 objects with timers, steps and draws, and the game
// screen mid-draw.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>

#include "presentation/catalogue.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/world.h"
#include "screens/screens.h"

namespace vk {
namespace {

// An object that keeps a timer running, moves, animates and draws a sprite and a text.
class Busy : public Object {
 public:
  std::string name() const override { return "Busy"; }
  void create() override {
    sprite = sCell;
    imageSpeed = 0.1;
    setTimer(0, 1 + static_cast<int>(x) % 7);
  }
  void step() override { hspeed = (x > 900) ? -1 : (x < 10 ? 1 : hspeed); }
  void timer(int) override { setTimer(0, 5); }
  void draw() override {
    Object::draw();
    world().text("42", Font::BoardNumber, Color{}, Align::Center, x, y);
  }
};

void BM_HundredObjects(benchmark::State& st) {
  HeadlessPlatform platform("./");
  SeededRandom random;
  std::vector<Placed> layout;
  for (int i = 0; i < 100; ++i) layout.push_back(place<Busy>(9.0 * i, 5.0 * i));
  World world(platform, random, catalogue(), {{"bench", layout}});
  world.start(0);
  for (auto _ : st) world.frame();
}
BENCHMARK(BM_HundredObjects);

// The game screen with its 80 cells, buttons and HUD while balls are drawn.
void BM_GameScreenDuringDraw(benchmark::State& st) {
  HeadlessPlatform platform("./");
  SeededRandom random(7);
  auto world =
      makeWorld(platform, random,
                (std::filesystem::temp_directory_path() / "vk-bench-savedata.ini").string());
  launch(*world);
  auto tap = [&](const char* name) {
    Box b;
    world->findByName(name)->box(b);
    world->press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    world->frame();
  };
  world->state().speedpick = 3;
  tap("Go");
  tap("BetMax");
  for (int k = 1; k <= 10; ++k) tap(("Normal" + std::to_string(k)).c_str());
  for (auto _ : st) {
    if (world->state().ispicking() == 0) tap("StartRoll");
    world->frame();
  }
}
BENCHMARK(BM_GameScreenDuringDraw);

}  // namespace
}  // namespace vk

BENCHMARK_MAIN();
