// Files the game writes on request (a screenshot, a state dump): written whole or reported, and
// never over the player's own files.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vk {

// Writes bytes to path, replacing what it held. Returns "" on success, otherwise why it failed
// ("cannot write PATH: No space left on device"); a regular file left half-written by the failure
// is removed. Devices and pipes (/dev/stdout) are written as they are. A path that leads, at the
// moment of writing, to a file protectFromOutput() named (through a link or by another name)
// is refused and left as it is.
std::string writeOutputFile(const std::string& path, std::string_view bytes);

// Whether path names a pipe, a terminal or another device, which take output as it comes, rather
// than a file (or nothing yet), which is written whole once.
bool takesOutputAsItComes(const std::string& path);

// From now on writeOutputFile never writes over the file at path, whether it exists yet or not.
void protectFromOutput(const std::string& path);

// Whether two paths name the same file: the same place once made absolute and every link on the
// way followed (the file need not exist, nor a link's target), or the same existing file
// through another name (a hard link).
bool sameFile(const std::string& a, const std::string& b);

// The start-up check of the output files the command line names, each as {flag, path} (an
// empty path: none): "" when none names one of the player's files, each given as {path, what};
// otherwise the message to exit with. Those files are protected from then on.
std::string refuseOutputsOver(const std::vector<std::pair<std::string, std::string>>& outputs,
                              const std::vector<std::pair<std::string, std::string>>& players);

}  // namespace vk
