// Test harness: a headless world of the game with a temporary save folder and a scripted random
// source.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "game/round.h"
#include "presentation/catalogue.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/ini_store.h"
#include "runtime/input_script.h"
#include "runtime/random.h"
#include "screens/screens.h"
#include "state/keno_world.h"
#include "state/save_file.h"
#include "temp_dir.h"

namespace vk::test {

struct Outcome {
  int status;
  std::string err;
};

// Runs program (already quoted) with SDL's dummy drivers in dir; args are already quoted; stderr
// kept.
inline Outcome runProgram(const TempDir& dir, const std::string& program, const std::string& args) {
  const std::string errFile = dir.file("stderr.txt");
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + program + " " +
                          args + " >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(errFile)};
}

#ifdef VK_BINARY
// Runs the real game.
inline Outcome runBinary(const TempDir& dir, const std::string& args) {
  return runProgram(dir, "'" VK_BINARY "'", args);
}
#endif

// The Windows build of the game, played under Wine beside the native one when VK_WINDOWS_GAME
// names its executable (scripts/package-test sets it); VK_WINE is the command that runs it.
inline const char* windowsGame() { return std::getenv("VK_WINDOWS_GAME"); }
inline Outcome runWindowsBinary(const TempDir& dir, const std::string& args) {
  const char* wine = std::getenv("VK_WINE");
  return runProgram(dir, std::string(wine ? wine : "wine") + " '" + windowsGame() + "'", args);
}

// A launched game: the title screen after the app start, frames as the clock.
// Walks the round through a game to its end through the round's table: gameover() is 1.
inline void standAfterAGame(RoundState& round) {
  for (RoundEvent e : {RoundEvent::Start, RoundEvent::LastBall, RoundEvent::EndOfGame})
    RoundTable::advance(round, e);
}

class Game {
 public:
  // before runs just before the launch, once the world exists.
  explicit Game(const std::string& saveText = "", bool writeSave = false,
                const std::function<void(Game&)>& before = {}) {
    if (writeSave) writeFile(savePath(), saveText);
    platform = std::make_unique<HeadlessPlatform>(dir.path().string() + "/");
    world = makeWorld(*platform, random, savePath());
    if (before) before(*this);
    launch(*world);
  }

  std::string savePath() const { return dir.file("savedata.ini"); }
  std::string saveText() const { return readFile(savePath()); }
  // The value stored under section/key, or NaN when it is missing.
  double saved(const char* section, const char* key) const {
    IniStore s(savePath());
    double missing = -1234567.0;
    double v = s.read(section, key, missing);
    return v == missing ? std::nan("") : v;
  }

  GameState& g() { return world->state(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->frame();
  }
  // Runs frames until pred holds; fails the test after limit frames.
  bool until(const std::function<bool()>& pred, int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      world->frame();
    }
    ADD_FAILURE() << "condition not reached in " << limit << " frames";
    return false;
  }
  // Presses the centre of the image of the first live object of the kind name; one frame.
  void tap(const std::string& name) {
    Object* o = world->findByName(name);
    ASSERT_NE(o, nullptr) << "no live " << name;
    Box b;
    ASSERT_TRUE(o->box(b)) << name << " has no image";
    world->press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    world->frame();
  }
  template <class T>
  void press() {
    T* o = world->first<T>();
    ASSERT_NE(o, nullptr);
    tap(o->name());
  }
  void back() {
    world->back();
    world->frame();
  }
  int played(Sound s) const { return platform->played(s); }
  // The text drawn last frame at this anchor, or "" when none.
  std::string textAt(double x, double y) const {
    const DrawnText* t = platform->textAt(x, y);
    return t ? t->text : "";
  }

  TempDir dir;
  ScriptedRandom random;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<KenoWorld> world;
};

// What an input script left, played on a headless world seeded as the executable seeds it.
struct Played {
  std::string dump, save, recall;
  std::string said;  // the screen reader's messages, as --say writes them
};

// Plays `script` for `frames` frames, or to its quit; `watch` sees the world after each frame.
inline Played playScript(const std::string& script, std::uint64_t seed, int frames,
                         const std::function<void(KenoWorld&)>& watch = {}) {
  TempDir dir;
  HeadlessPlatform platform(dir.path().string() + "/");
  platform.recordDrawing = false;
  SeededRandom random;
  auto world = makeWorld(platform, random, dir.file("savedata.ini"));
  world->fixedSeed = seed;
  std::string said;
  world->setSaidLog([&](std::uint64_t frame, std::string_view words) {
    said += std::to_string(frame) + "\t" + std::string(words) + "\n";
  });
  launch(*world);
  InputScript parsed = parseInputScript(script, "script");
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  ScriptPlayer player(parsed.events, "script");
  for (int f = 1; f <= frames && !world->ended(); ++f) {
    const ScriptPlayer::Result r = player.apply(*world, static_cast<std::uint64_t>(f));
    EXPECT_NE(r, ScriptPlayer::Result::Error) << player.error();
    world->frame();
    if (watch) watch(*world);
    if (r != ScriptPlayer::Result::Go) break;
  }
  return {dumpState(world->state()), readFile(dir.file("savedata.ini")),
          readFile(dir.file("recall.ini")), said};
}

}  // namespace vk::test
