// The letterbox and the mapping of presses onto the logical screen.
#include "runtime/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

#include "runtime/platform.h"

namespace vk {

Letterbox fitLetterbox(int outputW, int outputH) {
  if (outputW <= 0 || outputH <= 0) {
    outputW = kScreenWidth;
    outputH = kScreenHeight;
  }
  Letterbox box;
  box.outputW = outputW;
  box.outputH = outputH;
  box.scale = std::min(static_cast<double>(outputW) / kScreenWidth,
                       static_cast<double>(outputH) / kScreenHeight);
  box.w = std::max(1, static_cast<int>(std::lround(kScreenWidth * box.scale)));
  box.h = std::max(1, static_cast<int>(std::lround(kScreenHeight * box.scale)));
  box.x = (outputW - box.w) / 2;
  box.y = (outputH - box.h) / 2;
  return box;
}

bool toLogical(const Letterbox& box, double pixelX, double pixelY, double& x, double& y) {
  x = (pixelX - box.x) / box.scale;
  y = (pixelY - box.y) / box.scale;
  return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
}

void mouseToPixel(const Letterbox& box, int windowW, int windowH, int mouseX, int mouseY,
                  double& pixelX, double& pixelY) {
  const double sx = windowW > 0 ? static_cast<double>(box.outputW) / windowW : 1;
  const double sy = windowH > 0 ? static_cast<double>(box.outputH) / windowH : 1;
  pixelX = (mouseX + 0.5) * sx;
  pixelY = (mouseY + 0.5) * sy;
}

void fingerToPixel(const Letterbox& box, float fingerX, float fingerY, double& pixelX,
                   double& pixelY) {
  pixelX = static_cast<double>(fingerX) * box.outputW;
  pixelY = static_cast<double>(fingerY) * box.outputH;
}

}  // namespace vk
