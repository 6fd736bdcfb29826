// velmora-keno in the browser: one frame loop pass an animation frame, and what the page and its
// tests call (the state, the Back button, covering the game).
#ifdef __EMSCRIPTEN__

#include "browser.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame_loop.h"
#include "runtime/random.h"
#include "screens/screens.h"
#include "state/save_file.h"

namespace vk {
namespace {

// The page's one game; it lives as long as the page.
struct BrowserGame {
  Options opt;
  ScriptPlayer player;
  std::unique_ptr<SdlPlatform> platform;
  std::optional<SeededRandom> random;
  std::unique_ptr<KenoWorld> world;
  std::optional<FrameLoop> loop;
  bool shown = false;           // a frame has been presented
  std::vector<SpriteId> ahead;  // the title's images still to rasterise before its first frame
  std::string debugState;       // the text vk_debug_state last handed out
};
BrowserGame* browser = nullptr;

// Stops the loop, lets the world and the backend go (sound included), and tells the page.
void browserEnd(int status) {
  emscripten_cancel_main_loop();
  browser->loop.reset();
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
  const FramePass p = b.loop->pass();
  // Covered by the page (a phone held upright) once the title is drawn: the game stands still,
  // but what waits for a later present (the sound, the music's download, the controllers) comes
  // as it would sideways. A present that changed nothing draws nothing.
  if (p.paused && b.shown && b.platform->pagePaused()) b.platform->present();
  if (p.shown && !b.shown) {
    b.shown = true;
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
  if (p.over) browserEnd(p.status);
}

// The first screen's images, one a task, then the frames: no one task of the start rasterises
// them all, and each is a texture by the time the first frame draws it.
void browserAhead(void*) {
  BrowserGame& b = *browser;
  if (!b.world) return;  // the game ended meanwhile
  if (!b.ahead.empty()) {
    b.platform->prepareAhead(b.ahead.back());
    b.ahead.pop_back();
    emscripten_async_call(browserAhead, nullptr, 0);
    return;
  }
  EM_ASM({
    if (Module.onGameStart) Module.onGameStart();
  });
  emscripten_set_main_loop(browserFrame, 0, false);
}

// The save folder is loaded: the game starts as it does natively.
void browserLaunch(void*) {
  BrowserGame& b = *browser;
  b.random.emplace(b.opt.seed ? *b.opt.seed : clockSeed());
  b.world = makeWorld(*b.platform, *b.random, b.platform->saveFolder() + "savedata.ini");
  if (b.opt.seed) b.world->fixedSeed = *b.opt.seed;
  launch(*b.world);
  b.loop.emplace(b.opt, b.player, *b.platform, *b.world, false);
  if (b.loop->overAtStart()) return browserEnd(0);
  // The images the first screen's objects and background show, the background first.
  b.ahead.clear();
  for (const auto& o : b.world->objects())
    if (o->sprite != kNoSprite && o->visible &&
        std::find(b.ahead.begin(), b.ahead.end(), o->sprite) == b.ahead.end())
      b.ahead.push_back(o->sprite);
  if (b.world->background() != kNoSprite) b.ahead.push_back(b.world->background());
  emscripten_async_call(browserAhead, nullptr, 0);
}

}  // namespace

int startInBrowser(Options opt, ScriptPlayer player, std::unique_ptr<SdlPlatform> p) {
  delete browser;  // the page's game before, when it plays again
  browser = new BrowserGame;
  browser->opt = std::move(opt);
  browser->player = std::move(player);
  browser->platform = std::move(p);
  // main returns before the game starts: this tells the page that it is on its way.
  EM_ASM({ Module.launching = true; });
  browser->platform->loadSaveFolder(browserLaunch, nullptr);
  // While IndexedDB reads the folder, the renderer is made, in a task of its own: its WebGL
  // context takes about as long, and the first frame would wait for it. Should it fail, the first
  // present says why.
  emscripten_async_call(
      [](void*) {
        if (browser && browser->platform) browser->platform->prepareAhead();
      },
      nullptr, 0);
  return 0;
}

}  // namespace vk

// For the page and its tests: the screen, the frame, pause and storage, then the game state as
// --dump-state writes it. Empty before the game starts and after it ends.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vk_debug_state() {
  using vk::browser;
  if (!browser || !browser->world) return "";
  vk::BrowserGame& b = *browser;
  b.debugState = std::string("screen=") + b.world->screenName() +
                 "\nframe=" + std::to_string(b.loop ? b.loop->frame() : 0) +
                 "\npaused=" + (b.platform->paused() ? "1" : "0") +
                 "\nsaving=" + (b.platform->saving() ? "1" : "0") +
                 "\ntrack=" + b.platform->musicOnMixer() + "\n" + vk::dumpState(b.world->state());
  return b.debugState.c_str();
}

// The browser's Back button, which the page turns into the Back key.
extern "C" EMSCRIPTEN_KEEPALIVE void vk_back() {
  if (vk::browser && vk::browser->world) vk::browser->world->back();
}

// The page covers the game (a phone held upright): paused, music included, until uncovered.
extern "C" EMSCRIPTEN_KEEPALIVE void vk_page_pause(int paused) {
  if (vk::browser && vk::browser->platform) vk::browser->platform->setPagePaused(paused != 0);
}

#endif
