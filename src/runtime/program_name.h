// Who the program is, for the engine's messages on stderr: the program hands its names over at
// start, so the engine itself names no product.
#pragma once

#include <string>

namespace vk {

// name: as the player knows it ("Some Game"); command: as it is run ("some-game").
void setProgramName(std::string name, std::string command);
// The name, or "" before one is set.
const std::string& programName();
// What the engine's messages start with: the name and ": ", or nothing before a name is set.
std::string messagePrefix();
// What its warnings start with: the command, ": warning: " (only "warning: " before one is set).
std::string warningPrefix();

}  // namespace vk
