// velmora-keno: the command line, the SDL platform, the world and the 60 Hz frame loop.
#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/recall.h"
#include "presentation/catalogue.h"
#include "runtime/file_replace.h"
#include "runtime/input_script.h"
#include "runtime/output_file.h"
#include "runtime/random.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/utf8_path.h"
#include "screens/screens.h"
#include "state/keno_world.h"
#include "state/save_file.h"
#include "windows_console.h"

namespace {

constexpr const char* kUsage =
    "Usage: velmora-keno [options]\n"
    "Velmora Keno, a single-player play-money keno video game.\n"
    "\n"
    "Options (none changes a rule of the game or a setting):\n"
    "  --save-dir DIR        keep savedata.ini in DIR (created if missing) instead of the\n"
    "                        platform's save folder\n"
    "  --seed N              seed the random source with N instead of the clock\n"
    "  --input FILE          play the input events of FILE, one a line, frames counted from 1:\n"
    "                          F press X Y   a press at logical coordinates (960 x 640 screen)\n"
    "                          F tap NAME    a press at the centre of the object named NAME\n"
    "                          F back        the Back key\n"
    "                          F key KEY     the arrow key KEY, left or right\n"
    "                          F quit        frame F is the last frame\n"
    "                        a '#' starts a comment; FILE is a regular file of at most 64 MiB\n"
    "  --frames N            end after frame N\n"
    "  --unpaced             run frames as fast as possible (no vsync, no waiting)\n"
    "  --screenshot FILE     at the end, save the last frame drawn as a PNG\n"
    "  --dump-state FILE     at the end, write the game state as name=value lines\n"
    "  --mark-present FILE   write the monotonic clock's time, in nanoseconds, of the first\n"
    "                        frame shown to FILE (for start-up benchmarks)\n"
    "                        (none of these may name the save file)\n"
    "  --recall              print the recall record of the last games, tab-separated, and exit\n"
    "  --help                print this help\n"
    "\n"
    "Controls: mouse or touch press; Backspace or Escape is the Back key; F11 fullscreen.\n";

struct Options {
  std::string saveDir;
  std::optional<std::uint64_t> seed;
  std::string input;
  std::optional<std::uint64_t> frames;
  bool unpaced = false;
  std::string screenshot;
  std::string dumpState;
  std::string markPresent;
  bool help = false;
  bool recall = false;
};

#ifndef __EMSCRIPTEN__
// The moment the first frame is on screen, on the clock a benchmark's own monotonic clock reads.
std::string markPresent(const std::string& path) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return vk::writeOutputFile(path, std::to_string(ns.count()) + "\n");
}
#endif

int fail(const std::string& message, int status) {
  std::fprintf(stderr, "velmora-keno: %s\n", message.c_str());
  return status;
}

bool parseCount(std::string_view s, std::uint64_t& out) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// False with a message for a bad command line.
bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg.resize(eq);
      }
    }
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < argc) {
        out = argv[++i];
      } else {
        error = arg + " needs a value";
        return false;
      }
      if (out.empty()) {
        error = arg + " needs a value";
        return false;
      }
      return true;
    };
    auto flag = [&]() {
      if (!inlineValue) return true;
      error = arg + " takes no value";
      return false;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      if (!flag()) return false;
      o.help = true;
    } else if (arg == "--unpaced") {
      if (!flag()) return false;
      o.unpaced = true;
    } else if (arg == "--recall") {
      if (!flag()) return false;
      o.recall = true;
    } else if (arg == "--save-dir") {
      if (!value(o.saveDir)) return false;
    } else if (arg == "--input") {
      if (!value(o.input)) return false;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (arg == "--dump-state") {
      if (!value(o.dumpState)) return false;
    } else if (arg == "--mark-present") {
      if (!value(o.markPresent)) return false;
    } else if (arg == "--seed" || arg == "--frames") {
      if (!value(v)) return false;
      std::uint64_t n;
      if (!parseCount(v, n)) {
        error = arg + " needs a whole number, not \"" + v + "\"";
        return false;
      }
      (arg == "--seed" ? o.seed : o.frames) = n;
    } else {
      error = "unknown option \"" + std::string(argv[i]) + "\"";
      return false;
    }
  }
  return true;
}

#ifdef __EMSCRIPTEN__
// In the browser the page owns the loop: the game runs one animation frame at a time, here, from
// the moment the save folder has been loaded from the browser's storage.
struct BrowserGame {
  Options opt;
  vk::ScriptPlayer player;
  std::unique_ptr<vk::SdlPlatform> platform;
  std::optional<vk::SeededRandom> random;
  std::unique_ptr<vk::KenoWorld> world;
  std::optional<vk::FramePacer> pacer;
  std::uint64_t frame = 0;  // the last frame run
  bool shown = false;       // a frame has been presented
  std::string debugState;   // the text vk_debug_state last handed out
};
BrowserGame* browser = nullptr;  // the page's one game; it lives as long as the page

// Stops the loop, lets the world and the backend go (sound included), and tells the page.
void browserEnd(int status) {
  emscripten_cancel_main_loop();
  browser->world.reset();
  browser->platform.reset();
  EM_ASM(
      {
        if (Module.onGameEnd) Module.onGameEnd($0);
      },
      status);
}

// One animation frame: at whatever rate the display runs, the game steps at 60 Hz.
void browserFrame() {
  BrowserGame& b = *browser;
  b.platform->pollEvents(*b.world);
  if (b.platform->closed()) return browserEnd(0);
  if (b.platform->paused()) {
    b.pacer->reset();
    return;
  }
  const int steps = b.opt.unpaced ? 1 : b.pacer->due();
  bool done = false;
  for (int s = 0; s < steps && !done; ++s) {
    ++b.frame;
    const vk::ScriptPlayer::Result r = b.player.apply(*b.world, b.frame);
    if (r == vk::ScriptPlayer::Result::Error) return browserEnd(fail(b.player.error(), 2));
    b.world->frame();
    done = r == vk::ScriptPlayer::Result::Quit || b.world->ended() || b.platform->endRequested() ||
           (b.opt.frames && b.frame >= *b.opt.frames);
  }
  if (steps > 0) {
    try {
      b.platform->present();
    } catch (const vk::SdlError& e) {
      return browserEnd(fail(e.what(), 1));
    }
    if (!b.shown) {
      b.shown = true;
      EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
      });
    }
  }
  if (done) browserEnd(0);
}

// The save folder is loaded: the game starts as it does natively.
void browserLaunch(void*) {
  BrowserGame& b = *browser;
  b.random.emplace(b.opt.seed ? *b.opt.seed : vk::clockSeed());
  b.world = vk::makeWorld(*b.platform, *b.random, b.platform->saveFolder() + "savedata.ini");
  if (b.opt.seed) b.world->fixedSeed = *b.opt.seed;
  vk::launch(*b.world);
  if (b.world->ended() || b.platform->endRequested() || (b.opt.frames && *b.opt.frames == 0))
    return browserEnd(0);
  b.pacer.emplace(60);
  EM_ASM({
    if (Module.onGameStart) Module.onGameStart();
  });
  emscripten_set_main_loop(browserFrame, 0, false);
}

int startInBrowser(Options opt, vk::ScriptPlayer player, std::unique_ptr<vk::SdlPlatform> p) {
  delete browser;  // the page's game before, when it plays again
  browser = new BrowserGame;
  browser->opt = std::move(opt);
  browser->player = std::move(player);
  browser->platform = std::move(p);
  // main returns before the game starts: this tells the page that it is on its way.
  EM_ASM({ Module.launching = true; });
  browser->platform->loadSaveFolder(browserLaunch, nullptr);
  return 0;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// For the page and its tests: the screen, the frame, pause and storage, then the game state as
// --dump-state writes it. Empty before the game starts and after it ends.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vk_debug_state() {
  if (!browser || !browser->world) return "";
  BrowserGame& b = *browser;
  b.debugState = std::string("screen=") + b.world->screenName() +
                 "\nframe=" + std::to_string(b.frame) +
                 "\npaused=" + (b.platform->paused() ? "1" : "0") +
                 "\nsaving=" + (b.platform->saving() ? "1" : "0") +
                 "\ntrack=" + b.platform->musicOnMixer() + "\n" + vk::dumpState(b.world->state());
  return b.debugState.c_str();
}

// The browser's Back button, which the page turns into the Back key.
extern "C" EMSCRIPTEN_KEEPALIVE void vk_back() {
  if (browser && browser->world) browser->world->back();
}

// The page covers the game (a phone held upright): paused, music included, until uncovered.
extern "C" EMSCRIPTEN_KEEPALIVE void vk_page_pause(int paused) {
  if (browser && browser->platform) browser->platform->setPagePaused(paused != 0);
}
#endif

int main(int argc, char* argv[]) {
  vk::useParentConsole();
  Options opt;
  std::string error;
  if (!parseArgs(argc, argv, opt, error)) {
    std::fprintf(stderr, "velmora-keno: %s\n%s", error.c_str(), "Try velmora-keno --help.\n");
    return 2;
  }
  if (opt.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Who the program is, for the window and the folder of its files.
  vk::SdlOptions sdl;
  sdl.title = "Velmora Keno";
  sdl.organisation = "Velmora";
  sdl.application = "VelmoraKeno";

  if (opt.recall) {
    const std::string path =
        (opt.saveDir.empty() ? vk::defaultSaveFolder(sdl) : opt.saveDir + "/") + vk::kRecallFile;
    std::string text;
    if (!vk::recallFileText(path, text)) return fail("cannot read the game recall in " + path, 1);
    std::fputs(text.c_str(), stdout);
    return 0;
  }

  // The script is read whole before anything else, so a bad one touches nothing.
  vk::ScriptPlayer player;
  if (!opt.input.empty()) {
    vk::InputScript script = vk::loadInputScript(opt.input);
    if (!script.ok()) return fail(script.error, 2);
    player = vk::ScriptPlayer(std::move(script.events), opt.input);
  }

  if (!opt.saveDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(vk::utf8Path(opt.saveDir), ec);
    if (ec || !std::filesystem::is_directory(vk::utf8Path(opt.saveDir)))
      return fail("cannot create the save folder " + opt.saveDir + ": " + ec.message(), 1);
    sdl.saveFolder = opt.saveDir;
  }
  sdl.vsync = !opt.unpaced;
  sdl.keepLastFrame = !opt.screenshot.empty();

  sdl.saveFolder = vk::saveFolderOf(sdl);

  // An output file is written over whatever it names: never over the player's own files.
  for (const auto& [flag, path] :
       {std::pair{"--screenshot", opt.screenshot}, std::pair{"--dump-state", opt.dumpState},
        std::pair{"--mark-present", opt.markPresent}})
    for (const auto& [file, what] : {std::pair{"savedata.ini", "the save file"},
                                     std::pair{vk::kRecallFile, "the game recall"}})
      if (!path.empty() && vk::sameFile(path, sdl.saveFolder + file))
        return fail(std::string(flag) + " " + path + " names " + what + "; choose another file", 2);

#ifndef __EMSCRIPTEN__
  // One copy of the game per save folder, or two would interleave their writes: taken before a
  // window opens or anything is written, held to the end of the process.
  const vk::FolderLock lock(vk::systemFiles(), sdl.saveFolder);
  if (lock.status() == vk::LockStatus::Busy)
    return fail("Velmora Keno is already running with the save folder " + sdl.saveFolder, 1);
  if (lock.status() == vk::LockStatus::Failed)
    vk::sdlWarn("cannot lock the save folder " + sdl.saveFolder + " (" + lock.why() +
                "); another copy of the game could write in it at the same time");
#endif

  std::unique_ptr<vk::SdlPlatform> platform;
  try {
    platform = std::make_unique<vk::SdlPlatform>(vk::catalogue(), sdl);
  } catch (const vk::SdlError& e) {
    return fail(e.what(), 1);
  }

#ifdef __EMSCRIPTEN__
  return startInBrowser(std::move(opt), std::move(player), std::move(platform));
#else
  vk::SeededRandom random(opt.seed ? *opt.seed : vk::clockSeed());
  std::unique_ptr<vk::KenoWorld> world =
      vk::makeWorld(*platform, random, platform->saveFolder() + "savedata.ini");
  if (opt.seed) world->fixedSeed = *opt.seed;
  vk::launch(*world);

  vk::FramePacer pacer(60);
  std::uint64_t frame = 0;  // the last frame run
  bool marked = false;      // the first present's time is written
  bool done = world->ended() || platform->endRequested() || (opt.frames && *opt.frames == 0);
  while (!done) {
    platform->pollEvents(*world);
    if (platform->closed()) break;
    if (platform->paused()) {
      platform->waitForEvent(100);
      pacer.reset();
      continue;
    }
    int steps = 1;
    if (!opt.unpaced) {
      steps = pacer.due();
      if (steps == 0) {
        pacer.sleep();
        continue;
      }
    }
    for (int s = 0; s < steps && !done; ++s) {
      ++frame;
      const vk::ScriptPlayer::Result r = player.apply(*world, frame);
      if (r == vk::ScriptPlayer::Result::Error) return fail(player.error(), 2);
      world->frame();
      done = r == vk::ScriptPlayer::Result::Quit || world->ended() || platform->endRequested() ||
             (opt.frames && frame >= *opt.frames);
    }
    try {
      platform->present();  // the first one makes the renderer
    } catch (const vk::SdlError& e) {
      return fail(e.what(), 1);
    }
    if (!opt.markPresent.empty() && !marked) {
      marked = true;
      if (const std::string why = markPresent(opt.markPresent); !why.empty()) return fail(why, 1);
    }
  }

  int status = 0;
  if (!opt.screenshot.empty()) {
    std::string why;
    if (!platform->saveScreenshot(opt.screenshot, why)) status = fail(why, 1);
  }
  if (!opt.dumpState.empty()) {
    const std::string why = vk::writeOutputFile(opt.dumpState, vk::dumpState(world->state()));
    if (!why.empty()) status = fail(why, 1);
  }
  world.reset();
  platform.reset();
  return status;
#endif
}
