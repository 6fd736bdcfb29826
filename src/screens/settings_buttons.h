// The setting buttons of the title screen: denominations, theme, music and the web-site link.
#pragma once

#include <string_view>

#include "presentation/catalogue.h"
#include "state/keno_world.h"

namespace vk {

// The maker's web site, opened by the Website button.
inline constexpr std::string_view kMakerWebsite = "https://www.velmoragames.com";

// Selects the denomination v (cents per credit); shows frame 1 while it is the chosen one.
class DenomButton : public KenoObject {
 public:
  DenomButton(SpriteId image, int value) : value_(value) { sprite = image; }
  void step() override;
  void press() override;

 private:
  int value_;
};

struct De1 : DenomButton {
  De1() : DenomButton(sDe1, 1) {}
  std::string name() const override { return "De1"; }
};
struct De5 : DenomButton {
  De5() : DenomButton(sDe5, 5) {}
  std::string name() const override { return "De5"; }
};
struct De10 : DenomButton {
  De10() : DenomButton(sDe10, 10) {}
  std::string name() const override { return "De10"; }
};
struct De25 : DenomButton {
  De25() : DenomButton(sDe25, 25) {}
  std::string name() const override { return "De25"; }
};

// Chooses a theme; while music is on, swaps the other theme's track for this one's.
class ThemeButton : public KenoObject {
 public:
  ThemeButton(SpriteId image, int theme) : theme_(theme) { sprite = image; }
  void step() override;
  void press() override;

 private:
  int theme_;
};

struct Classic : ThemeButton {
  Classic() : ThemeButton(sClassic, 1) {}
  std::string name() const override { return "Classic"; }
};
struct Horror : ThemeButton {
  Horror() : ThemeButton(sHorror, 2) {}
  std::string name() const override { return "Horror"; }
};

// Switches the background music on and off; shows frame 1 while it is off.
class Music : public KenoObject {
 public:
  Music() { sprite = sMusic; }
  std::string name() const override { return "Music"; }
  void step() override;
  void press() override;
};

class Website : public KenoObject {
 public:
  Website() { sprite = sWebsite; }
  std::string name() const override { return "Website"; }
  void press() override;
};

}  // namespace vk
