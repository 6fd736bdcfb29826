// Navigation buttons: a press plays MenuSelect and goes to the button's screen, resetting nothing.
#pragma once

#include "presentation/catalogue.h"
#include "screens/screens.h"
#include "state/keno_world.h"

namespace vk {

class NavButton : public KenoObject {
 public:
  NavButton(SpriteId image, ScreenId target) : target_(target) { sprite = image; }
  void press() override;

 private:
  ScreenId target_;
};

struct Go : NavButton {
  Go() : NavButton(sGo, ClassicRoom) {}
  std::string name() const override { return "Go"; }
};
struct Play : NavButton {
  Play() : NavButton(sPlay, StatsRoom) {}
  std::string name() const override { return "Play"; }
};
struct Info : NavButton {
  Info() : NavButton(sInfo, HelpRoom) {}
  std::string name() const override { return "Info"; }
};
struct RecallEntry : NavButton {
  RecallEntry() : NavButton(sRecall, RecallRoom) {}
  std::string name() const override { return "Recall"; }
};
struct Return : NavButton {
  Return() : NavButton(sReturn, GameStart) {}
  std::string name() const override { return "Return"; }
};

// Leaving a screen by the Back key or the home button: zeroes the round's
// shown fields and goes to the title screen.
void leaveToTitle(KenoWorld& world);

}  // namespace vk
