// The game screen ClassicRoom: its controller, the home button, the paytable backdrop, decorations.
#pragma once

#include "presentation/layers.h"
#include "runtime/object.h"

namespace vk {

class ControllerGame : public Object {
 public:
  ControllerGame() { layer = layers::kHud; }
  std::string name() const override { return "ControllerGame"; }
  void screenStart() override;
  void step() override;
  void draw() override;
};

class HomeButton : public Object {
 public:
  HomeButton();
  std::string name() const override { return "HomeButton"; }
  void press() override;
};

class PayoutBox : public Object {
 public:
  PayoutBox();
  std::string name() const override { return "PayoutBox"; }
};

class Candles : public Object {
 public:
  Candles();
  std::string name() const override { return "Candles"; }
};

class Spider : public Object {
 public:
  Spider();
  std::string name() const override { return "Spider"; }
};

}  // namespace vk
