// SDL2 backend, the picture: the window and its renderer, the sprite and text caches, the frame's
// drawing recorded and rendered into the canvas only when it differs from the one it holds.
//
// A frame's drawing is recorded and rendered when it is presented: a frame that draws what the
// canvas already holds costs nothing more (the window still shows it), and the sprites a frame
// needs are rasterised side by side on helper threads. The renderer itself is made at the first
// present, so the first frame's rasters run while the graphics driver starts up.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets.h"
#include "runtime/platform.h"
#include "runtime/sdl/batch_order.h"

namespace vk {

class SdlWindow;
class SpriteCache;
class TextCache;

class SdlVideo {
 public:
  // Opens the window (SdlError when there is none) and the image and font libraries; SDL's video
  // is started already.
  SdlVideo(const Catalogue& catalogue, const std::string& assets, const std::string& title,
           bool vsync, bool keepLastFrame);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // The Platform's drawing.
  void beginFrame();
  void drawSprite(SpriteId sprite, int frame, double x, double y);
  void drawSpriteTurned(SpriteId sprite, int frame, double x, double y, double degrees,
                        double scale);
  void drawText(std::string_view text, int font, Color color, Align align, double x, double y);
  void endFrame();
  void screenEntered();

  // Shows the last frame drawn in the window, letterboxed. The first call makes the renderer and
  // throws SdlError when there is none. It opens nothing else.
  void present();
  // Saves the last frame drawn as a PNG at the real pixel size. False with a message on failure.
  bool saveScreenshot(const std::string& path, std::string& error);
  // How many sprites and texts the last frame drew.
  size_t spritesDrawn() const;
  size_t textsDrawn() const { return drawn_.size() - spritesDrawn(); }
  // Where a window point lands in logical coordinates; false outside the logical screen.
  bool toLogical(double pixelX, double pixelY, double& x, double& y) const;
#ifdef __EMSCRIPTEN__
  // Makes the renderer now, and the sprite's texture (if any) at the scale frames draw at, ahead
  // of the frame that draws it.
  void prepareAhead(SpriteId id = kNoSprite);
#endif

  // What the window's events tell the picture.
  SdlWindow& window() { return *window_; }
  void targetsReset();  // the canvas's pixels are gone
  void deviceReset();   // every texture is gone: all are made again
  void exposed();       // the window's pixels may be gone: they are shown again
  void resized();       // the window's size or pixel scale may have changed

 private:
  // One drawing call of a frame; its sprite slot or text entry stands for what it shows.
  struct DrawCommand {
    const void* item;  // a sprite cache's slot, or a text cache's entry
    bool text;
    int frame;  // a sprite's image frame
    Align align;
    double x, y;
    double degrees = 0, zoom = 1;  // a sprite's turn and scale about its origin point
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
  };

  const std::vector<size_t>& batched(double scale);
  void ensureRenderer();
  void updateScale();
  void flushRasters();
  void loadPending();
  void renderCanvas();

  bool ttf_ = false;
  // The parts, let go in the order the destructor says.
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;

  double rasterScale_ = 0;  // the scale textures and fonts were made at
  int scaleStableFrames_ = 0;
  std::vector<DrawCommand> drawn_;     // the last frame drawn
  std::vector<DrawCommand> shown_;     // what the canvas holds
  std::vector<Copy> copies_, placed_;  // batched's, kept to reuse their memory
  std::vector<size_t> order_;          // the drawing order of drawn_ that batched gives
  bool canvasStale_ = true;            // the canvas must be rendered again whatever the frame
  bool presentDue_ = true;             // the window must be shown the canvas again
  std::uint64_t frames_ = 0;
};

}  // namespace vk
