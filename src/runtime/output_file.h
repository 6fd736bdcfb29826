// Files the game writes on request (a screenshot, a state dump): written whole or reported.
#pragma once

#include <string>
#include <string_view>

namespace vk {

// Writes bytes to path, replacing what it held. Returns "" on success, otherwise why it failed
// ("cannot write PATH: No space left on device"); a regular file left half-written by the failure
// is removed. Devices and pipes (/dev/stdout) are written as they are.
std::string writeOutputFile(const std::string& path, std::string_view bytes);

// Whether two paths name the same file: the same place once made absolute and resolved (the file
// need not exist), or the same existing file through another link.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace vk
