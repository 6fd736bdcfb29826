// SDL2 backend, the picture: the window and renderer, the frame's drawing recorded and rendered
// into the canvas only when it differs from the one it holds, presenting, the screenshot.
#include "runtime/sdl/sdl_video.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "runtime/sdl/batch_order.h"
#include "runtime/sdl/raster_cache.h"
#include "runtime/sdl/sdl_platform.h"
#include "runtime/sdl/sdl_text.h"
#include "runtime/sdl/sdl_window.h"
#include "runtime/sdl/sprite_cache.h"

namespace vk {
namespace {

// Frames the pixel scale must hold still (a window being dragged larger) before re-rasterising.
constexpr int kRasterSettleFrames = 10;

}  // namespace

SdlVideo::SdlVideo(const Catalogue& catalogue, const std::string& assets, const std::string& title,
                   bool vsync, bool keepLastFrame) {
  window_ = std::make_unique<SdlWindow>(title, vsync, keepLastFrame);

  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() == 0)
    ttf_ = true;
  else
    sdlWarn(std::string("no text: SDL_ttf failed: ") + TTF_GetError());

  sprites_ = std::make_unique<SpriteCache>(catalogue, assets, rasterCacheFolder());
  texts_ = std::make_unique<TextCache>(catalogue, assets, ttf_);
  updateScale();
}

SdlVideo::~SdlVideo() {
  // The caches go while the renderer their textures belong to is there: the sprites' helpers stop
  // first, and what they made is freed with the jobs.
  sprites_.reset();
  texts_.reset();
  window_.reset();
  if (ttf_) TTF_Quit();
  IMG_Quit();
}

// ---- Scale, letterbox, canvas -------------------------------------------------------------

void SdlVideo::ensureRenderer() {
  if (window_->ensureRenderer()) updateScale();
}

void SdlVideo::updateScale() {
  const SdlWindow::Change change = window_->measure();
  if (change.output) presentDue_ = true;  // new bars
  if (change.scale || rasterScale_ == 0) {
    scaleStableFrames_ = 0;
    canvasStale_ = true;
  }
  if (rasterScale_ == 0) rasterScale_ = window_->view().scale;
  if (change.canvas) canvasStale_ = true;
}

void SdlVideo::flushRasters() {
  sprites_->dropAll();  // a raster at the old scale is dropped when its helper is done with it
  texts_->dropAll();
  drawn_.clear();
  shown_.clear();
  canvasStale_ = true;
}

bool SdlVideo::toLogical(double pixelX, double pixelY, double& x, double& y) const {
  return vk::toLogical(window_->view(), pixelX, pixelY, x, y);
}

// ---- The frame's drawing ------------------------------------------------------------------

void SdlVideo::beginFrame() {
  ++frames_;
  updateScale();
  if (rasterScale_ != window_->view().scale && ++scaleStableFrames_ >= kRasterSettleFrames) {
    flushRasters();
    rasterScale_ = window_->view().scale;
  }
  drawn_.clear();
}

void SdlVideo::endFrame() {
  // The canvas is never rendered from a texture that is gone, nor from a text entry whose place
  // in memory a new one took.
  if (texts_->evict(frames_)) canvasStale_ = true;
  if (sprites_->evict(frames_)) canvasStale_ = true;
}

void SdlVideo::drawSprite(SpriteId id, int frame, double x, double y) {
  if (const void* slot = sprites_->use(id, rasterScale_, frames_))
    drawn_.push_back({slot, false, frame, Align::Left, x, y});
}

void SdlVideo::drawSpriteTurned(SpriteId id, int frame, double x, double y, double degrees,
                                double scale) {
  if (const void* slot = sprites_->use(id, rasterScale_, frames_))
    drawn_.push_back({slot, false, frame, Align::Left, x, y, degrees, scale});
}

void SdlVideo::drawText(std::string_view s, int number, Color color, Align align, double x,
                        double y) {
  if (const void* entry = texts_->use(s, number, color, rasterScale_, frames_))
    drawn_.push_back({entry, true, 0, align, x, y});
}

// A screen's images are those its own frames draw: the last screen's give their memory back before
// the new screen's are rasterised (the peak is never both screens' at once). An image both draw is
// rasterised again, on the helpers with the rest.
void SdlVideo::screenEntered() {
  sprites_->dropAll();
  canvasStale_ = true;  // the canvas is never rendered from a texture that is gone
}

// ---- Rendering and presenting -------------------------------------------------------------

void SdlVideo::loadPending() {
  auto waiting = [this](const DrawCommand& c) { return !c.text && sprites_->pending(c.item); };
  if (std::none_of(drawn_.begin(), drawn_.end(), waiting)) return;
  sprites_->helpNow();  // the frame loop rasterises too, beside the helpers
  for (const DrawCommand& c : drawn_)
    if (waiting(c)) sprites_->upload(c.item, window_->renderer());
}

// The frame's commands in an order that draws the same picture with copies of one image next
// to each other: a renderer switches textures between copies, and on a software one the switch
// costs more than a small copy. A text is a texture of its own and stays where it is; the game
// screen's cells, each followed by its number, become all the cells, then all the numbers.
const std::vector<size_t>& SdlVideo::batched(double scale) {
  copies_.clear();
  for (const DrawCommand& c : drawn_) {
    const SDL_Rect r = c.text ? texts_->place(c.item, c.align, c.x, c.y, scale, rasterScale_)
                              : sprites_->place(c.item, c.x, c.y, scale, c.degrees, c.zoom);
    copies_.push_back({c.text ? nullptr : c.item, r.x, r.y, r.w, r.h});
  }
  batchOrder(copies_, placed_, order_);
  return order_;
}

void SdlVideo::renderCanvas() {
  if (window_->hasCanvas() && !canvasStale_ && drawn_ == shown_) return;  // it holds this frame
  loadPending();
  window_->beginCanvas();
  const double scale = window_->view().scale;
  for (size_t i : batched(scale)) {
    const DrawCommand& c = drawn_[i];
    if (c.text)
      texts_->render(window_->renderer(), c.item, c.align, c.x, c.y, scale, rasterScale_);
    else
      sprites_->render(window_->renderer(), c.item, c.frame, c.x, c.y, scale, c.degrees, c.zoom);
  }
  window_->endCanvas();
  shown_ = drawn_;
  canvasStale_ = false;
  presentDue_ = true;
}

size_t SdlVideo::spritesDrawn() const {
  return static_cast<size_t>(
      std::count_if(drawn_.begin(), drawn_.end(), [](const DrawCommand& c) { return !c.text; }));
}

void SdlVideo::present() {
  ensureRenderer();
  renderCanvas();
  sprites_->stopCaching();  // the first frame's rasters are asked for by now
  // The window still shows the canvas as it is: a frame that changed nothing is not shown again
  // (a static screen costs no copying at all). Without a canvas every frame is drawn afresh.
  if (window_->hasCanvas() && !presentDue_) return;
  presentDue_ = false;
  window_->show();
}

bool SdlVideo::saveScreenshot(const std::string& path, std::string& error) {
  ensureRenderer();
  if (window_->hasCanvas()) renderCanvas();
  return window_->saveScreenshot(path, error);
}

// ---- What the window's events tell the picture ---------------------------------------------

void SdlVideo::targetsReset() {
  canvasStale_ = true;
  presentDue_ = true;
}

void SdlVideo::deviceReset() {
  flushRasters();
  window_->dropCanvas();
  updateScale();
}

void SdlVideo::exposed() { presentDue_ = true; }

void SdlVideo::resized() { updateScale(); }

}  // namespace vk
