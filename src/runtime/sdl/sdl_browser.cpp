// SDL2 backend, browser only: the save folder kept in IndexedDB, links in a new tab, the music
// fetched after the first frame, what the game says to the page's live region, and pausing as the
// page hides or covers the game.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/sdl_platform.h"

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
        try {
          FS.mkdirTree(folder);
          // Mounted already when the page plays again: the files are those of the last game.
          if (!FS.lookupPath(folder).node.mounted) FS.mount(IDBFS, {}, folder);
        } catch (e) {
          console.warn(title + ": warning: no lasting storage (" + e + "); nothing is kept");
          go();
          return;
        }
        FS.syncfs(
            true, function(err) {
              if (err) console.warn(title + ": warning: cannot read the saved game (" + err + ")");
              go();
            });
      },
      folder.c_str(), ready, arg, options_.title.c_str());
  // While IndexedDB reads the folder, the renderer is made: its WebGL context takes about as long,
  // and the first frame would wait for it. Should it fail, the first present says why.
  try {
    ensureRenderer();
  } catch (const SdlError&) {
  }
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
  EM_ASM(
      {
        var title = UTF8ToString($0);
        var sync = Module.vkSaveSync;
        if (!sync) {
          sync = Module.vkSaveSync = {};
          sync.busy = sync.again = false;
          sync.run = function() {
            sync.busy = true;
            FS.syncfs(
                false, function(err) {
                  if (err)
                    console.warn(title + ": warning: the save file was not stored (" + err + ")");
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
      },
      options_.title.c_str());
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
