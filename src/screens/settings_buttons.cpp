// Setting buttons: each press changes one setting and saves it in the same press.
#include "screens/settings_buttons.h"

#include "presentation/music.h"
#include "presentation/theme.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

constexpr Sound kTracks[] = {BackgroundMusic1, BackgroundMusic2};

void stopTracksBut(KenoWorld& world, Sound keep) {
  for (Sound track : kTracks)
    if (track != keep) world.stop(track);
}

}  // namespace

void DenomButton::step() { frame = state().denom == value_ ? 1 : 0; }

void DenomButton::press() {
  GameState& g = state();
  if (g.denom == value_) return;
  world().play(MenuSelect);
  g.denom = value_;
  save(world(), WritePoint::Denomination);
  world().tell(News::DenomChanged);
}

void ThemeButton::step() { frame = themeOf(state()).setting == theme_ ? 1 : 0; }

void ThemeButton::press() {
  GameState& g = state();
  if (themeOf(g).setting == theme_) return;
  world().play(MenuSelect);
  g.theme = theme_;
  save(world(), WritePoint::Theme);
  if (g.music != 1) return;
  // The new theme's track starts from its beginning, so it is started even if it were playing.
  const Sound track = themeOf(g).track;
  stopTracksBut(world(), track);
  world().loop(track);
}

void Music::step() { frame = state().music == 2 ? 1 : 0; }

void Music::press() {
  GameState& g = state();
  world().play(MenuSelect);
  if (g.music == 1) {
    g.music = 2;
    for (Sound track : kTracks) world().stop(track);
  } else {
    g.music = 1;
    world().loop(themeOf(g).track);
  }
  save(world(), WritePoint::Music);
}

void Website::press() {
  world().play(MenuSelect);
  world().platform().openLink(kMakerWebsite);
}

}  // namespace vk
