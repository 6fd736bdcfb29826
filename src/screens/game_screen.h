// The game screen ClassicRoom: its controller, the home button, the paytable backdrop, decorations.
#pragma once

#include "presentation/layers.h"
#include "state/keno_world.h"

namespace vk {

class ControllerGame : public KenoObject {
 public:
  ControllerGame() { layer = layers::kHud; }
  std::string name() const override { return "ControllerGame"; }
  void screenStart() override;
  void step() override;
  void draw() override;
};

class HomeButton : public KenoObject {
 public:
  HomeButton();
  std::string name() const override { return "HomeButton"; }
  void press() override;
};

class PayoutBox : public KenoObject {
 public:
  PayoutBox();
  std::string name() const override { return "PayoutBox"; }
};

class Candles : public KenoObject {
 public:
  Candles();
  std::string name() const override { return "Candles"; }
};

class Spider : public KenoObject {
 public:
  Spider();
  std::string name() const override { return "Spider"; }
};

}  // namespace vk
