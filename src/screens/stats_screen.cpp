// Statistics screen StatsRoom: the lifetime statistics, and the first-visit grant.
#include "runtime/world.h"
#include "screens/navigation.h"

namespace vk {
namespace {

class ControllerStats : public Object {
 public:
  std::string name() const override { return "ControllerStats"; }
  void step() override {
    if (world().backPressed()) leaveToTitle(world());
  }
};

}  // namespace

ScreenDef statsScreen() { return {"StatsRoom", {place<ControllerStats>(0, 0)}}; }

}  // namespace vk
