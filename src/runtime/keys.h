// Keys and controller buttons by their SDL names: what each stands for in the game's input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/platform.h"

namespace vk {

// The key a controller button stands for, by SDL's name of the button ("a", "dpup",
// "leftshoulder", ...); nothing for a name SDL does not give a button. A button the game does not
// read is Key::Other.
std::optional<Key> padButtonNamed(std::string_view name);

// The key of a keyboard key by its SDL name, in any case ("return", "space", "keypad enter",
// "b", "F11"): every name SDL gives a key is known (a single character is the key that types it,
// whatever the layout); a key the game does not read is Key::Other. Nothing for a name SDL never
// gives.
std::optional<Key> keyNamed(std::string_view name);

// The lower-case form of an SDL name, as keyNamed and scripts take it (ASCII letters only: the
// names of other characters stay as SDL writes them).
std::string lowerName(std::string_view name);

}  // namespace vk
