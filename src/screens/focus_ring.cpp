// The focus ring: brackets just outside the focused object's box, so nothing written on it is
// covered.
#include "screens/focus_ring.h"

#include "presentation/catalogue.h"

namespace vk {

void drawFocusRing(World& world, const Box& b) {
  // The brackets' frames are 24 px squares whose strokes lie in their outer 7 px: placed 7 px
  // out from the box, they hug its corners from outside.
  constexpr double kOut = 7, kSize = 24;
  const struct {
    double x, y;
  } corners[] = {{b.left - kOut, b.top - kOut},
                 {b.right + kOut - kSize, b.top - kOut},
                 {b.left - kOut, b.bottom + kOut - kSize},
                 {b.right + kOut - kSize, b.bottom + kOut - kSize}};
  for (int k = 0; k < 4; ++k) world.platform().drawSprite(sFocus, k, corners[k].x, corners[k].y);
}

}  // namespace vk
