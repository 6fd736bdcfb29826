// The focus ring: four corner brackets around the object the keys press.
#pragma once

#include "runtime/world.h"

namespace vk {

// The world's focus painter (World::setFocusPainter).
void drawFocusRing(World& world, const Box& box);

}  // namespace vk
