// SDL2 backend: a letterboxed, high-DPI window, SVG sprites and TTF text rasterised at the real
// pixel scale, SDL_mixer sounds, mouse/touch/keys to the world, and the 60 Hz frame pacer.
//
// A frame's drawing is recorded and rendered when it is presented: a frame that draws what the
// canvas already holds costs nothing more (the window still shows it), and the sprites a frame
// needs are rasterised side by side on helper threads. The renderer itself is made at the first
// present, so the first frame's rasters run while the graphics driver starts up.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/assets.h"
#include "runtime/loader.h"
#include "runtime/platform.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/step_clock.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
union SDL_Event;
typedef struct _TTF_Font TTF_Font;

namespace vk {

class World;

struct SdlOptions {
  // Who the program is: the window's title (also the prefix of every warning), and the
  // organisation and application names that choose the save folder.
  std::string title;
  std::string organisation;
  std::string application;
  std::string assetsFolder;    // with a trailing separator; empty: <executable's folder>/assets/
  std::string saveFolder;      // with a trailing separator; empty: SDL's pref path
  bool vsync = true;           // false for --unpaced
  bool keepLastFrame = false;  // --screenshot: keep the last frame readable after presenting
};

// Thrown by the constructor when there is no window, and by the first present when there is no
// renderer to draw with.
struct SdlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// SDL's folder for the program's files (named by the options' organisation and application), with
// a trailing separator; the current folder when SDL has none.
std::string defaultSaveFolder(const SdlOptions& options);

// Prints one of the backend's warnings on stderr, after the program's title.
void sdlWarn(const std::string& what);

// The folder the backend keeps the save file in with these options, with a trailing separator;
// known before the backend starts, so the folder can be locked before a window opens.
std::string saveFolderOf(const SdlOptions& options);

// Maps SDL_GetPlatform() names to the game's operating systems.
Os osFromPlatformName(std::string_view name);

class SdlPlatform final : public Platform {
 public:
  SdlPlatform(const Catalogue& catalogue, SdlOptions options);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Platform.
  void beginFrame() override;
  void drawSprite(SpriteId sprite, int frame, double x, double y) override;
  void drawText(std::string_view text, int font, Color color, Align align, double x,
                double y) override;
  void endFrame() override;
  void screenEntered() override;
  void playSound(SoundId sound) override;
  void loopSound(SoundId sound) override;
  void stopSound(SoundId sound) override;
  bool soundPlaying(SoundId sound) const override;
  std::string saveFolder() const override { return saveFolder_; }
#ifdef __EMSCRIPTEN__
  // The browser keeps the save folder in IndexedDB: each write point copies it there.
  void saveWritten() override;
#endif
  void openLink(std::string_view url) override;
  Os os() const override { return os_; }
  WallTime wallClock() const override;
  void endApp() override { endRequested_ = true; }

  // The frame loop's side.
  // Handles every queued event: presses and Back go to the world, F11, pause and resume.
  void pollEvents(World& world);
  // Waits (without spinning) for an event or the timeout; used while paused.
  void waitForEvent(int timeoutMs);
  // Shows the last frame drawn in the window, letterboxed. The first call makes the renderer and
  // throws SdlError when there is none.
  void present();
  bool closed() const { return closed_; }
  bool paused() const { return minimised_ || background_ || pagePaused_; }
  bool endRequested() const { return endRequested_; }
  // Saves the last frame drawn as a PNG at the real pixel size. False with a message on failure.
  bool saveScreenshot(const std::string& path, std::string& error);

  // Where a window point lands in logical coordinates; false outside the logical screen.
  bool toLogical(double pixelX, double pixelY, double& x, double& y) const;
  double scale() const { return view_.scale; }

#ifdef __EMSCRIPTEN__
  // Mounts the save folder on the browser's IndexedDB and loads it; calls ready(arg) after.
  void loadSaveFolder(void (*ready)(void*), void* arg);
  // Whether a copy of the save folder to IndexedDB is still under way.
  bool saving() const;
  // The page covers the game: paused like a hidden page, until it uncovers it.
  void setPagePaused(bool paused);
  // The name of the track on the mixer's music stream, or "" (for the page's tests).
  std::string musicOnMixer() const;
#endif

 private:
  struct Raster;
  struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the whole strip, in pixels
    bool tried = false;
    bool warned = false;
    std::uint64_t lastDrawn = 0;      // the frame that last drew it
    std::shared_ptr<Raster> pending;  // asked for, not yet a texture
  };
  struct FontSlot {
    const FontInfo* info = nullptr;
    TTF_Font* font = nullptr;
    TTF_Font* outlined = nullptr;  // the same face with its outline set, for display faces
    bool tried = false;
    bool warned = false;
  };
  struct TextLine {
    SDL_Texture* texture = nullptr;  // nullptr for an empty line
    SDL_Surface* surface = nullptr;  // rendered, waiting for its texture
    int width = 0, height = 0;
    int inset = 0;  // where the letters start inside an outlined line's pixels
  };
  struct TextEntry {
    std::vector<TextLine> lines;
    int skip = 0;  // the font's line skip, in pixels
    Color color;
    std::uint64_t lastUsed = 0;
  };
  // One drawing call of a frame; its sprite slot or text entry stands for what it shows.
  struct DrawCommand {
    const void* item;  // a SpriteTexture, or a TextEntry
    bool text;
    int frame;  // a sprite's image frame
    Align align;
    double x, y;
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
  };
  struct SoundSlot {
    Mix_Chunk* chunk = nullptr;  // an effect, whole
    Mix_Music* music = nullptr;  // a music track, open while it plays
    bool tried = false;
    std::vector<int> channels;  // an effect's channels it was started on; pruned when reused
  };

  void ensureRenderer();
  void updateScale();
  void flushRasters();
  void requestRaster(SpriteId id, Loader::Urgency urgency);
  void loadPending();
  void upload(SpriteTexture& s);
  void renderCanvas();
  void renderSprite(const DrawCommand& c);
  void renderText(const DrawCommand& c);
  void openAudio();
  bool isMusic(SoundId id) const;
  void startMusic();
  void freeMusic(SoundId id);
  FontSlot* font(int number);
  TextEntry* text(std::string_view text, int font, Color color);
  SDL_Surface* renderLine(FontSlot& f, const char* line, Color color, int& inset);
  void evictTexts();
  void evictSprites();
  Mix_Chunk* chunk(SoundId id);
  int channelOf(SoundId id) const;
  void setPaused(bool minimised, bool background);
  void pauseSound(bool wasPaused);
  void press(World& world, double pixelX, double pixelY);
#ifdef __EMSCRIPTEN__
  // A hidden page gets no animation frames, so pollEvents would not see it go: sound stops here,
  // as the event arrives.
  static int watchVisibility(void* self, SDL_Event* event);
#endif

  const Catalogue catalogue_;
  SdlOptions options_;
  std::string assets_;
  std::string saveFolder_;
  Os os_ = Os::Other;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;     // the logical screen at the real pixel size
  SDL_Surface* lastFrame_ = nullptr;  // a copy of the last frame when there is no canvas
  bool audio_ = false;
  bool ttf_ = false;

  // The output, the letterboxed viewport inside it, and the raster scale of the caches.
  Letterbox view_;
  double rasterScale_ = 0;  // the scale textures and fonts were made at
  int scaleStableFrames_ = 0;

  std::unique_ptr<Loader> loader_;
  std::vector<DrawCommand> drawn_;  // the last frame drawn
  std::vector<DrawCommand> shown_;  // what the canvas holds
  bool canvasStale_ = true;         // the canvas must be rendered again whatever the frame
  bool presentDue_ = true;          // the window must be shown the canvas again
  bool presented_ = false;
  bool audioTried_ = false;  // the sound device was opened, or failed to open
  std::vector<SpriteTexture> sprites_;
  std::vector<FontSlot> fonts_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::string keyBuffer_;
  std::uint64_t frames_ = 0;
  mutable std::vector<SoundSlot> sounds_;
  std::set<SoundId> looping_;  // the music track asked for (one at most); what soundPlaying reports
  SoundId musicWanted_ = -1;   // the track that should be playing, or -1
  SoundId musicTrack_ = -1;    // the track on the mixer's music stream, or -1
  std::set<int> warnedFonts_;  // font numbers not in the catalogue

  bool closed_ = false;
  bool minimised_ = false;
  bool background_ = false;
  bool pagePaused_ = false;
  bool endRequested_ = false;
};

// Fixed-rate logic steps on SDL's performance counter, with the catch-up capped.
class FramePacer {
 public:
  explicit FramePacer(int hz = 60, int maxCatchUp = 4);
  // Logic steps due since the last call (0 when the next one is not yet due).
  int due();
  // Sleeps until the next step is due (at least 1 ms); never spins.
  void sleep() const;
  // Forgets the time passed (after a pause), so no catch-up burst follows.
  void reset();

 private:
  StepClock clock_;
};

}  // namespace vk
