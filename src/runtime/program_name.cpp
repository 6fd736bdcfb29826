// Who the program is: its two names, set once at start, read by the engine's messages.
#include "runtime/program_name.h"

#include <utility>

namespace vk {
namespace {

struct Names {
  std::string name, command;
};

Names& names() {
  static Names n;
  return n;
}

}  // namespace

void setProgramName(std::string name, std::string command) {
  names() = {std::move(name), std::move(command)};
}

const std::string& programName() { return names().name; }

std::string messagePrefix() { return names().name.empty() ? std::string() : names().name + ": "; }

std::string warningPrefix() {
  return (names().command.empty() ? std::string() : names().command + ": ") + "warning: ";
}

}  // namespace vk
