// Dialogs: the message box in its two forms, and the rate prompt that freezes the title screen.
#include "screens/dialogs.h"

#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "presentation/palette.h"
#include "state/keno_world.h"

namespace vk {
namespace {

constexpr double kCentreX = kScreenWidth / 2, kCentreY = kScreenHeight / 2;

constexpr const char* kVersionHistory =
    "Version 1.0 - 12 March 2024, Android and iOS (initial release)##"
    "Version 1.1 - 2 August 2024, Android, iOS and Windows 8##"
    "Version 1.2 - 20 January 2025, all platforms#"
    "- Fixed the balance display after a change of denomination#"
    "- Fixed the music restarting on return to the title screen#"
    "- Fixed the crown marker showing after the erase button#"
    "- Fixed a rare stall of the bonus curtains";

void closePrompt(KenoWorld& world) {
  world.destroyAll<YesButton>();
  world.destroyAll<NoButton>();
  world.destroyAll<MessageBox2>();
  world.resumeAll();
}

}  // namespace

std::string_view storeAddress(Os os) {
  struct Store {
    Os os;
    std::string_view address;
  };
  static constexpr Store kStores[] = {
      {Os::Android, kStoreAndroid},
      {Os::IOS, kStoreIOS},
      {Os::MacOS, kStoreMacOS},
      {Os::WindowsPhone, kStoreWindowsPhone},
      {Os::Windows8Store, kStoreWindows8},
  };
  for (const Store& s : kStores)
    if (s.os == os) return s.address;
  return {};
}

MessageBox::MessageBox() {
  sprite = sMessageBox;
  layer = layers::kDialog;
}

void MessageBox::press() { destroy(); }

void MessageBox::draw() {
  Object::draw();
  KenoWorld& w = world();
  if (w.count<VersionHistory>() == 1) {
    w.text(kVersionHistory, Font::Label, palette::kCream, Align::Center, kCentreX, kCentreY - 103);
    w.text("PRESS TO CLOSE", Font::Body, palette::kGold, Align::Center, kCentreX, kCentreY + 85);
    return;
  }
  w.text("Welcome to VELMORA KENO!!!", Font::Body, palette::kCream, Align::Center, kCentreX,
         kCentreY - 103);
  w.text(
      "As a newcomer we are giving you#$100 of fake credits to play with! If#you run out of "
      "credits, don't fret,#Miss Velmora will grant you more!",
      Font::Body, palette::kCream, Align::Center, kCentreX, kCentreY - 60);
  w.text("PRESS TO CLOSE", Font::Body, palette::kGold, Align::Center, kCentreX, kCentreY + 75);
}

MessageBox2::MessageBox2() {
  sprite = sMessageBox2;
  layer = layers::kDialog;
}

void MessageBox2::create() {
  world().suspendOthers(*this);
  world().create<YesButton>(x - 60, y + 125);
  world().create<NoButton>(x + 60, y + 125);
}

void MessageBox2::draw() {
  // The title's buttons are put away while the prompt is open: the prompt's image dresses their
  // stage too, one panel with the prompt.
  Object::draw();
  world().text("RATE VELMORA KENO", Font::Body, palette::kHighlight, Align::Center, x, y - 150);
  world().text(
      "We would greatly appreciate it if you#could Rate and/or Review#Velmora Keno on the App "
      "Store.#Either way you will not be prompted#anymore for a Rating.##Would you like to Rate "
      "this game?",
      Font::Body, palette::kCream, Align::Center, x, y - 110);
}

YesButton::YesButton() {
  sprite = sYesButton;
  layer = layers::kDialogButton;
}

void YesButton::press() {
  KenoWorld& w = world();
  w.play(MenuSelect);
  std::string_view address = storeAddress(w.platform().os());
  if (!address.empty()) w.platform().openLink(address);
  closePrompt(w);
}

void YesButton::draw() {
  Object::draw();
  world().text("YES", Font::Body, palette::kWhite, Align::Center, x, y - 13);
}

NoButton::NoButton() {
  sprite = sNoButton;
  layer = layers::kDialogButton;
}

void NoButton::press() {
  world().play(MenuSelect);
  closePrompt(world());
}

void NoButton::draw() {
  Object::draw();
  world().text("NO", Font::Body, palette::kWhite, Align::Center, x, y - 13);
}

void openRatePrompt(KenoWorld& world) { world.create<MessageBox2>(660, 400); }

}  // namespace vk
