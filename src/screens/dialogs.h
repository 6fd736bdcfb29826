// The dialogs: the welcome / version-history box and the one-time rate prompt.
#pragma once

#include <string_view>

#include "runtime/platform.h"
#include "state/keno_world.h"

namespace vk {

class KenoWorld;

// Store pages, one setting per platform; a platform without an entry opens nothing.
inline constexpr std::string_view kStoreAndroid =
    "https://play.google.com/store/apps/details?id=com.velmora.keno";
inline constexpr std::string_view kStoreIOS =
    "https://apps.apple.com/app/velmora-keno/id0000000000";
inline constexpr std::string_view kStoreMacOS =
    "https://apps.apple.com/app/velmora-keno/id0000000000";
inline constexpr std::string_view kStoreWindowsPhone =
    "https://www.microsoft.com/store/apps/velmora-keno";
inline constexpr std::string_view kStoreWindows8 =
    "https://www.microsoft.com/store/apps/velmora-keno";
// The store page of the running platform, or empty.
std::string_view storeAddress(Os os);

// Marks the screen on which the message box shows the version history.
class VersionHistory : public KenoObject {
 public:
  std::string name() const override { return "VersionHistory"; }
};

class MessageBox : public KenoObject {
 public:
  MessageBox();
  std::string name() const override { return "MessageBox"; }
  bool hides(Box& out) const override { return box(out); }
  void press() override;
  void draw() override;
};

class MessageBox2 : public KenoObject {
 public:
  MessageBox2();
  std::string name() const override { return "MessageBox2"; }
  bool hides(Box& out) const override { return box(out); }
  bool acceptsPress() const override { return false; }  // its buttons take the presses
  void create() override;
  void draw() override;
};

class YesButton : public KenoObject {
 public:
  YesButton();
  std::string name() const override { return "YesButton"; }
  void press() override;
  void draw() override;
};

class NoButton : public KenoObject {
 public:
  NoButton();
  std::string name() const override { return "NoButton"; }
  void press() override;
  void draw() override;
};

// The title controller's timer 0: the rate prompt at (660, 400).
void openRatePrompt(KenoWorld& world);

}  // namespace vk
