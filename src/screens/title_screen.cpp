// Title screen GameStart: the main menu, the app start, the music rule; Back ends the app.
#include "screens/title_screen.h"

#include "game/recall.h"
#include "presentation/catalogue.h"
#include "presentation/music.h"
#include "presentation/palette.h"
#include "runtime/frames.h"
#include "screens/dialogs.h"
#include "screens/navigation.h"
#include "screens/settings_buttons.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {

void Controller::appStart() {
  const bool ratePrompt = startUp(world());
  checkRecallAtLaunch(world());
  if (ratePrompt) setTimer(0, secondsToFrames(0.5));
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
  world().text(kPublisherNotice, Font::Body, palette::kDim, Align::Left, 20, 600);
}

// A main menu: Go large in the middle with Info and Play beside it, the denominations in a row
// under it, the theme and music toggles under those, the web-site link in the bottom-right
// corner and the recall of the last games in the bottom-left one. The background's logo owns the
// top 200 px and the publisher notice the line at y = 600.
ScreenDef titleScreen() {
  return {"GameStart",
          {
              place<Controller>(0, 0),
              place<Info>(120, 232),
              place<Go>(340, 220),
              place<Play>(640, 232),
              place<De1>(252, 330),
              place<De5>(372, 330),
              place<De10>(492, 330),
              place<De25>(612, 330),
              place<Classic>(240, 420),
              place<Horror>(410, 420),
              place<Music>(580, 420),
              place<Website>(780, 530),
              place<RecallEntry>(20, 530),
          },
          "Go"};
}

}  // namespace vk
