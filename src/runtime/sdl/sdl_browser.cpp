// SDL2 backend, browser only: the save folder kept in IndexedDB, links in a new tab, the music
// fetched after the first frame, what the game says to the page's live region, and pausing as the
// page hides or covers the game.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <iterator>
#include <string>
#include <vector>

#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_controllers.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/sdl/sdl_window.h"
#include "runtime/sdl/sprite_cache.h"

namespace vk {

void SdlPlatform::loadSaveFolder(void (*ready)(void*), void* arg) {
  // Without IndexedDB (some private windows) the game still runs; it only forgets on reload.
  std::string folder = saveFolder_;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  EM_ASM(
      {
        var folder = UTF8ToString($0);
        var go = function() { dynCall("vi", $1, [$2]); };
        var title = UTF8ToString($3);
        // Storage that fails (blocked, full, IndexedDB missing) is told to the page, which tells
        // the player once; every later write tries again.
        Module.vkStorageLost = function(what, err) {
          console.warn(title + ": warning: " + what + " (" + err + ")");
          if (Module.onStorageLost) Module.onStorageLost(String(err));
        };
        // IDBFS passes a failed transaction on as no error at all (and a failed open() as a
        // TypeError further on), and an aborted one (the quota reached as it commits) not at
        // all, which would leave the copy waiting for good: each copy's transaction reports its
        // abort, once.
        if (!IDBFS.vkReconcile) {
          IDBFS.vkReconcile = IDBFS.reconcile;
          IDBFS.reconcile = function(src, dst, callback) {
            var db = src.type == "remote" ? src.db : dst.db;
            var called = false;
            var once = function(err) {
              if (called) return;
              called = true;
              callback(err);
            };
            db.transaction = function() {
              var t = IDBDatabase.prototype.transaction.apply(db, arguments);
              t.addEventListener(
                  "abort",
                  function() { once(t.error || new Error("the browser refused the write")); });
              t.addEventListener(
                  "error", function(e) { once(e.target.error || t.error); });
              return t;
            };
            try {
              IDBFS.vkReconcile(src, dst, once);
            } catch (e) {
              once(e);
            } finally {
              delete db.transaction;
            }
          };
        }
        try {
          FS.mkdirTree(folder);
          // Mounted already when the page plays again: the files are those of the last game.
          if (!FS.lookupPath(folder).node.mounted) FS.mount(IDBFS, {}, folder);
        } catch (e) {
          Module.vkStorageLost("no lasting storage; nothing is kept", e);
          go();
          return;
        }
        FS.syncfs(
            true, function(err) {
              if (err) Module.vkStorageLost("cannot read the saved game", err);
              go();
            });
      },
      folder.c_str(), ready, arg, options_.title.c_str());
}

std::vector<SDL_GameControllerButton> buttonsHeldAtConnection(SDL_GameController*) {
  // The Gamepad API's standard layout, button by button, as SDL names them.
  static constexpr SDL_GameControllerButton kStandard[] = {
      SDL_CONTROLLER_BUTTON_A,
      SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_INVALID,
      SDL_CONTROLLER_BUTTON_INVALID,  // the triggers
      SDL_CONTROLLER_BUTTON_BACK,
      SDL_CONTROLLER_BUTTON_START,
      SDL_CONTROLLER_BUTTON_LEFTSTICK,
      SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_DPAD_UP,
      SDL_CONTROLLER_BUTTON_DPAD_DOWN,
      SDL_CONTROLLER_BUTTON_DPAD_LEFT,
      SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
      SDL_CONTROLLER_BUTTON_GUIDE};
  // SDL opens the controllers in the order they connected, as the page saw them connect; SDL's
  // names for them are cut from the browser's, so the order is what matches them.
  const int held = EM_ASM_INT(
      {
        var connected = window.vkPadsConnected || [];
        if (!connected.length) return 0;
        var first = connected.shift();
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        var now = pads[first.index];
        var mask = 0;
        for (var b = 0; b < $0; ++b)
          if (first.pressed[b] || (now && now.buttons[b] && now.buttons[b].pressed)) mask |= 1 << b;
        return mask;
      },
      static_cast<int>(std::size(kStandard)));
  std::vector<SDL_GameControllerButton> out;
  for (size_t b = 0; b < std::size(kStandard); ++b)
    if ((held & (1 << b)) != 0 && kStandard[b] != SDL_CONTROLLER_BUTTON_INVALID)
      out.push_back(kStandard[b]);
  return out;
}

void SdlPlatform::prepareAhead(SpriteId id) {
  try {
    ensureRenderer();
  } catch (const SdlError&) {
    return;  // the first present says why
  }
  if (id == kNoSprite) return;
  const void* slot = sprites_->use(id, rasterScale_, frames_);
  if (!slot || !sprites_->pending(slot)) return;
  sprites_->helpNow();
  sprites_->upload(slot, window_->renderer());
}

void SdlPlatform::announce(std::string_view text) {
  EM_ASM(
      {
        if (Module.onAnnounce) Module.onAnnounce(UTF8ToString($0, $1));
      },
      text.data(), text.size());
}

void SdlPlatform::saveWritten() {
  // One copy at a time: a write during a copy asks for one more when it finishes, so the last
  // write is always the one kept.
  EM_ASM({
    var sync = Module.vkSaveSync;
    if (!sync) {
      sync = Module.vkSaveSync = {};
      sync.busy = sync.again = false;
      sync.run = function() {
        sync.busy = true;
        FS.syncfs(
            false, function(err) {
              if (err) Module.vkStorageLost("the save file was not stored", err);
              if (sync.again) {
                sync.again = false;
                sync.run();
              } else {
                sync.busy = false;
              }
            });
      };
    }
    if (sync.busy)
      sync.again = true;
    else
      sync.run();
  });
}

bool SdlPlatform::saving() const {
  return EM_ASM_INT({ return Module.vkSaveSync && Module.vkSaveSync.busy ? 1 : 0; }) != 0;
}

void SdlPlatform::setPagePaused(bool paused) {
  pagePaused_ = paused;
  audio_->setPaused(this->paused());
}

bool musicFileReady(const std::string& path, const std::string& file) {
  return EM_ASM_INT(
             {
               var path = UTF8ToString($0);
               var file = UTF8ToString($1);
               if (FS.analyzePath(path).exists) return 1;
               var asked = Module.vkMusicAsked || (Module.vkMusicAsked = {});
               if (asked[file]) return 0;
               asked[file] = true;
               // The page names the file by its content; the service worker keeps it once fetched.
               var url = Module.locateFile ? Module.locateFile(file, "") : file;
               fetch(url)
                   .then(function(r) {
                     if (!r.ok) throw new Error("HTTP " + r.status);
                     // For the offline cache, before the service worker keeps tracks itself.
                     if (Module.onMusicFetched) Module.onMusicFetched(url, r.clone());
                     return r.arrayBuffer();
                   })
                   .then(function(bytes) {
                     FS.writeFile(path, new Uint8Array(bytes));
                     (Module.vkMusicFetched = Module.vkMusicFetched || []).push(url);
                   })
                   .catch(function(e) {
                     console.warn("warning: the music " + file + " did not arrive (" + e +
                                  "); it is silent");
                   });
               return 0;
             },
             path.c_str(), file.c_str()) != 0;
}

std::string SdlPlatform::musicOnMixer() const { return audio_->musicOnMixer(); }

void SdlPlatform::openLink(std::string_view url) {
  const std::string u(url);
  // A new tab, which gets no handle back on the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, u.c_str());
}

// Called as SDL queues each event, outside the frame loop.
int SdlPlatform::watchVisibility(void* self, SDL_Event* e) {
  auto* p = static_cast<SdlPlatform*>(self);
  if (e->type != SDL_WINDOWEVENT) return 1;
  if (e->window.event == SDL_WINDOWEVENT_HIDDEN) p->setPaused(true, p->background_);
  if (e->window.event == SDL_WINDOWEVENT_SHOWN) p->setPaused(false, p->background_);
  return 1;
}

}  // namespace vk

#endif
