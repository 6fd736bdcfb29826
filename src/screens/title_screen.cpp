// Title screen: app start, the music rule at every start, the Back key ending the app.
#include "screens/title_screen.h"

#include "presentation/catalogue.h"
#include "presentation/music.h"
#include "presentation/palette.h"
#include "runtime/frames.h"
#include "runtime/world.h"
#include "screens/dialogs.h"
#include "screens/navigation.h"
#include "state/save_file.h"

namespace vk {

void Controller::appStart() {
  if (startUp(world())) setTimer(0, secondsToFrames(0.5));
}

void Controller::screenStart() {
  world().setBackground(sTitleBackground);
  applyMusicRule(world());
}

void Controller::step() {
  if (world().backPressed()) world().endApp();
}

void Controller::timer(int k) {
  if (k == 0) openRatePrompt(world());
}

void Controller::draw() {
  world().text(kPublisherNotice, 0, palette::kDim, Align::Left, 20, 600);
}

ScreenDef titleScreen() {
  return {"GameStart",
          {
              place<Controller>(0, 0),
              place<Go>(340, 300),
          }};
}

}  // namespace vk
