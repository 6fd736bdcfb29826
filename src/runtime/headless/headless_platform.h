// Headless backend: records what each frame drew and every sound and link; used by tests and tools.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/platform.h"

namespace vk {

struct DrawnSprite {
  SpriteId sprite;
  int frame;
  double x, y;
  double degrees = 0, scale = 1;  // how it was turned and scaled about its origin point
};

struct DrawnText {
  std::string text;
  int font;  // the font's role, the number the rules give it (a cut of the role counts as it)
  Color color;
  Align align;
  double x, y;
  int face;  // the catalogue's row it is drawn from: the role itself or one of its cuts
};

struct SoundEvent {
  enum Kind { Play, Loop, Stop } kind;
  SoundId sound;
  unsigned long long frame;  // the frame counter of the backend when it was asked
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::string saveFolder = "./") : saveFolder_(std::move(saveFolder)) {}

  void beginFrame() override;
  void drawSprite(SpriteId sprite, int frame, double x, double y) override;
  void drawSpriteTurned(SpriteId sprite, int frame, double x, double y, double degrees,
                        double scale) override;
  void drawText(std::string_view text, int font, Color color, Align align, double x,
                double y) override;
  void endFrame() override {}

  void playSound(SoundId sound) override;
  void loopSound(SoundId sound) override;
  void stopSound(SoundId sound) override;
  bool soundPlaying(SoundId sound) const override { return looping_.count(sound) > 0; }

  std::string saveFolder() const override { return saveFolder_; }
  void openLink(std::string_view url) override { links.emplace_back(url); }
  void announce(std::string_view text) override {
    if (recordDrawing) announced.emplace_back(text);
  }
  Os os() const override { return os_; }
  WallTime wallClock() const override { return clock; }
  void endApp() override { ended = true; }

  void setOs(Os os) { os_ = os; }
  // Whether sprites and texts are recorded; tools that only simulate turn it off.
  bool recordDrawing = true;
  // What wallClock() answers: a fixed moment, set by tests and tools as they need.
  WallTime clock;

  // What the last frame drew.
  std::vector<DrawnSprite> sprites;
  std::vector<DrawnText> texts;
  // Every sound request since the last clearSounds().
  std::vector<SoundEvent> sounds;
  std::vector<std::string> links;
  // Everything said to a listening player, while drawing is recorded.
  std::vector<std::string> announced;
  bool ended = false;

  void clearSounds() { sounds.clear(); }
  int played(SoundId sound) const;  // Play requests of this sound since clearSounds()
  const DrawnText* findText(std::string_view text) const;
  const DrawnText* textAt(double x, double y) const;

 private:
  std::string saveFolder_;
  std::set<SoundId> looping_;
  Os os_ = Os::Other;
  unsigned long long frames_ = 0;
};

}  // namespace vk
