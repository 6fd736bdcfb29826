// velmora-keno: the command line checked, the save folder locked, the SDL platform and the world
// made, and the frame loop run until the game ends.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "browser.h"
#include "frame_loop.h"
#include "game/recall.h"
#include "options.h"
#include "presentation/catalogue.h"
#include "runtime/file_replace.h"
#include "runtime/folder_error.h"
#include "runtime/input_script.h"
#include "runtime/output_file.h"
#include "runtime/program_name.h"
#include "runtime/random.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/utf8_path.h"
#include "screens/screens.h"
#include "state/keno_world.h"
#include "state/save_file.h"
#include "windows_console.h"

namespace {

#ifndef __EMSCRIPTEN__
// The moment the first frame is on screen, on the clock a benchmark's own monotonic clock reads.
std::string markPresent(const std::string& path) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return vk::writeOutputFile(path, std::to_string(ns.count()) + "\n");
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
  using vk::fail;
  vk::useParentConsole();
  vk::Options opt;
  std::string error;
  if (!vk::parseArgs(argc, argv, opt, error)) {
    std::fprintf(stderr, "velmora-keno: %s\n%s", error.c_str(), "Try velmora-keno --help.\n");
    return 2;
  }
  if (opt.help) {
    std::fputs(vk::kUsage, stdout);
    return 0;
  }
  // Who the program is, for the window and the folder of its files.
  vk::SdlOptions sdl;
  sdl.title = "Velmora Keno";
  sdl.organisation = "Velmora";
  sdl.application = "VelmoraKeno";
  vk::setProgramName(sdl.title, "velmora-keno");  // the engine's messages start with it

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
      return fail("cannot create the save folder " + opt.saveDir + ": " +
                      vk::folderFailure(opt.saveDir, ec),
                  1);
    sdl.saveFolder = opt.saveDir;
  }
  sdl.vsync = !opt.unpaced;
  sdl.keepLastFrame = !opt.screenshot.empty();

  sdl.saveFolder = vk::saveFolderOf(sdl);

  // An output file is written over whatever it names: never over the player's own files, by any
  // path or link, whether they exist yet or not; and never through a link to them made later.
  if (const std::string why =
          vk::refuseOutputsOver({{"--screenshot", opt.screenshot},
                                 {"--dump-state", opt.dumpState},
                                 {"--mark-present", opt.markPresent},
                                 {"--frame-times", opt.frameTimes},
                                 {"--say", opt.say}},
                                {{sdl.saveFolder + "savedata.ini", "the save file"},
                                 {sdl.saveFolder + vk::kRecallFile, "the game recall"}});
      !why.empty())
    return fail(why, 2);

#ifndef __EMSCRIPTEN__
  // One copy of the game per save folder, or two would interleave their writes: taken before a
  // window opens or anything is written, held to the end of the process.
  const vk::FolderLock lock(vk::systemFiles(), sdl.saveFolder, vk::kLockFile);
  if (const std::string why = lock.refusal(); !why.empty()) return fail(why, 1);
#endif

  std::unique_ptr<vk::SdlPlatform> platform;
  try {
    platform = std::make_unique<vk::SdlPlatform>(vk::catalogue(), sdl);
  } catch (const vk::SdlError& e) {
    return fail(e.what(), 1);
  }

#ifdef __EMSCRIPTEN__
  return vk::startInBrowser(std::move(opt), std::move(player), std::move(platform));
#else
  vk::SeededRandom random(opt.seed ? *opt.seed : vk::clockSeed());
  std::unique_ptr<vk::KenoWorld> world =
      vk::makeWorld(*platform, random, platform->saveFolder() + "savedata.ini");
  if (opt.seed) world->fixedSeed = *opt.seed;
  world->deferLaunchWrites = true;  // a first launch's settings: written after the first frame
  // The screen reader's words: to a pipe or a device line by line as they are said, to a file whole
  // at the end.
  std::string said;
  std::string sayFailure;
  const bool sayAsItComes = !opt.say.empty() && vk::takesOutputAsItComes(opt.say);
  if (!opt.say.empty()) {
    world->setSaidLog([&](std::uint64_t frame, std::string_view words) {
      std::string line = std::to_string(frame) + "\t" + std::string(words) + "\n";
      if (!sayAsItComes) {
        said += line;
      } else if (sayFailure.empty()) {
        sayFailure = vk::writeOutputFile(opt.say, line);
      }
    });
  }
  vk::launch(*world);

  vk::FrameLoop loop(opt, player, *platform, *world, true);
  bool marked = false;  // the first present's time is written
  for (bool done = loop.overAtStart(); !done;) {
    const vk::FramePass pass = loop.pass();
    if (pass.status != 0) return pass.status;
    if (pass.shown && !marked) {
      marked = true;
      if (!opt.markPresent.empty())
        if (const std::string why = markPresent(opt.markPresent); !why.empty()) return fail(why, 1);
      vk::writeLaunchSettings(*world);
    }
    done = pass.over;
  }
  // The window closed during a draw leaves the round as HOME would: its stake stays taken, and
  // the record shows it so.
  vk::leaveRound(*world);

  int status = 0;
  if (!opt.screenshot.empty()) {
    std::string why;
    if (!platform->saveScreenshot(opt.screenshot, why)) status = fail(why, 1);
  }
  if (!opt.dumpState.empty()) {
    const std::string why = vk::writeOutputFile(opt.dumpState, vk::dumpState(world->state()));
    if (!why.empty()) status = fail(why, 1);
  }
  if (!opt.say.empty() && sayFailure.empty() && !sayAsItComes)
    sayFailure = vk::writeOutputFile(opt.say, said);
  if (!sayFailure.empty()) status = fail(sayFailure, 1);
  if (!opt.frameTimes.empty()) {
    const std::string why = vk::writeOutputFile(opt.frameTimes, loop.frameTimes());
    if (!why.empty()) status = fail(why, 1);
  }
  world.reset();
  platform.reset();
  return status;
#endif
}
