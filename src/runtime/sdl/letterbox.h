// Where the logical screen sits in the window's output pixels, and where a mouse or finger press
// lands on it: the SDL backend's geometry, free of SDL so that it is tested on its own.
#pragma once

namespace vk {

// The logical screen scaled to fit the output whole, centred, with bars on the two other sides.
struct Letterbox {
  int outputW = 0, outputH = 0;    // the output, in pixels
  int x = 0, y = 0, w = 0, h = 0;  // the viewport the logical screen fills
  double scale = 1;                // output pixels per logical unit
};

// The letterbox of an output of outputW x outputH pixels. An output without a size (one that could
// not be measured) stands as one of the logical screen's size.
Letterbox fitLetterbox(int outputW, int outputH);

// Where an output pixel lands in logical coordinates; false outside the logical screen (on a bar).
bool toLogical(const Letterbox& box, double pixelX, double pixelY, double& x, double& y);

// The output pixel under a mouse position in window points (with high DPI the output has more
// pixels than the window has points): the middle of the point. A window without a size counts
// one pixel per point.
void mouseToPixel(const Letterbox& box, int windowW, int windowH, int mouseX, int mouseY,
                  double& pixelX, double& pixelY);

// The output pixel under a finger, which SDL gives as fractions 0 to 1 of the window.
void fingerToPixel(const Letterbox& box, float fingerX, float fingerY, double& pixelX,
                   double& pixelY);

}  // namespace vk
