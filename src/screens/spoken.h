// The words a listening player hears for the object the focus lands on: its name and its state.
#pragma once

#include <string>

#include "runtime/world.h"

namespace vk {

// The world's focus speaker (World::setFocusSpeaker): "17, marked", "BET MAX", "1¢, selected".
std::string spokenFocus(World& world, const Object& focused);

}  // namespace vk
