// Help screen HelpRoom: the rules, the bonus and the features.
#include "runtime/world.h"
#include "screens/navigation.h"

namespace vk {
namespace {

class ControllerHelp : public Object {
 public:
  std::string name() const override { return "ControllerHelp"; }
  void step() override {
    if (world().backPressed()) leaveToTitle(world());
  }
};

}  // namespace

ScreenDef helpScreen() { return {"HelpRoom", {place<ControllerHelp>(0, 0)}}; }

}  // namespace vk
