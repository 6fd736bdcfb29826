// Game screen ClassicRoom: its controller prepares each visit, draws the HUD, leaves on Back.
#include "runtime/world.h"
#include "screens/navigation.h"

namespace vk {
namespace {

class ControllerGame : public Object {
 public:
  std::string name() const override { return "ControllerGame"; }
  void step() override {
    if (world().backPressed()) leaveToTitle(world());
  }
};

}  // namespace

ScreenDef gameScreen() { return {"ClassicRoom", {place<ControllerGame>(0, 0)}}; }

}  // namespace vk
