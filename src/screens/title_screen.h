// The title screen GameStart and its controller, which carries the app start.
#pragma once

#include "state/keno_world.h"

namespace vk {

// Publisher notice at the bottom of the title screen.
inline constexpr const char* kPublisherNotice =
    "Velmora Keno (c) 2026 Velmora Games. Play money only: nothing here can be won or bought.";

class Controller : public KenoObject {
 public:
  std::string name() const override { return "Controller"; }
  void appStart() override;
  void screenStart() override;
  void step() override;
  void timer(int k) override;
  void draw() override;
};

}  // namespace vk
