// Who the program is: one name, set once at start, read by the engine's messages.
#include "runtime/program_name.h"

#include <utility>

namespace vk {
namespace {

std::string& name() {
  static std::string n;
  return n;
}

}  // namespace

void setProgramName(std::string n) { name() = std::move(n); }

std::string messagePrefix() { return name().empty() ? std::string() : name() + ": "; }

}  // namespace vk
