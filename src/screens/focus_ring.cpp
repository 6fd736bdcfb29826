// The focus ring: brackets just outside the focused object's box, so nothing written on it is
// covered.
#include "screens/focus_ring.h"

#include "presentation/catalogue.h"
#include "presentation/theme.h"
#include "screens/screens.h"
#include "state/keno_world.h"

namespace vk {
namespace {

constexpr int kCorners = 4;  // sFocus: each look's four corners

// The ring wears the theme's colours on the themed screens; the title and help screens, one
// design in both themes, keep the first look.
int lookOf(World& world) {
  const int screen = world.screen();
  if (screen == GameStart || screen == HelpRoom) return 0;
  return themeOf(static_cast<KenoWorld&>(world).state()).frameSet;
}

}  // namespace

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
  const int first = kCorners * lookOf(world);
  for (int k = 0; k < kCorners; ++k)
    world.platform().drawSprite(sFocus, first + k, corners[k].x, corners[k].y);
}

}  // namespace vk
