// Who the program is, for the engine's messages on stderr: the program hands its name over at
// start, so the engine itself names no product.
#pragma once

#include <string>

namespace vk {

void setProgramName(std::string name);
// What the engine's messages start with: the name and ": ", or nothing before a name is set.
std::string messagePrefix();

}  // namespace vk
