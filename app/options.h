// velmora-keno's command line: the options, their help text, reading them, and failing with a
// message in the program's name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vk {

extern const char* const kUsage;

struct Options {
  std::string saveDir;
  std::optional<std::uint64_t> seed;
  std::string input;
  std::optional<std::uint64_t> frames;
  bool unpaced = false;
  std::string screenshot;
  std::string dumpState;
  std::string markPresent;
  std::string frameTimes;
  std::string say;
  bool help = false;
  bool recall = false;
};

// False with a message for a bad command line.
bool parseArgs(int argc, char** argv, Options& options, std::string& error);

// Says message on stderr after the program's name (on Windows with no console to say it in, in a
// message box too); returns status.
int fail(const std::string& message, int status);

}  // namespace vk
