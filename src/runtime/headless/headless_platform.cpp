// Headless backend: the recording.
#include "runtime/headless/headless_platform.h"

#include "runtime/assets.h"

namespace vk {

void HeadlessPlatform::beginFrame() {
  ++frames_;
  sprites.clear();
  texts.clear();
}

void HeadlessPlatform::drawSprite(SpriteId sprite, int frame, double x, double y) {
  if (recordDrawing) sprites.push_back({sprite, frame, x, y});
}

void HeadlessPlatform::drawSpriteTurned(SpriteId sprite, int frame, double x, double y,
                                        double degrees, double scale) {
  if (recordDrawing) sprites.push_back({sprite, frame, x, y, degrees, scale});
}

void HeadlessPlatform::drawText(std::string_view text, int font, Color color, Align align, double x,
                                double y) {
  if (recordDrawing) texts.push_back({std::string(text), fontRole(font), color, align, x, y, font});
}

void HeadlessPlatform::playSound(SoundId sound) {
  sounds.push_back({SoundEvent::Play, sound, frames_});
}

void HeadlessPlatform::loopSound(SoundId sound) {
  sounds.push_back({SoundEvent::Loop, sound, frames_});
  looping_.insert(sound);
}

void HeadlessPlatform::stopSound(SoundId sound) {
  sounds.push_back({SoundEvent::Stop, sound, frames_});
  looping_.erase(sound);
}

int HeadlessPlatform::played(SoundId sound) const {
  int n = 0;
  for (auto& e : sounds)
    if (e.kind == SoundEvent::Play && e.sound == sound) ++n;
  return n;
}

const DrawnText* HeadlessPlatform::findText(std::string_view text) const {
  for (auto& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

const DrawnText* HeadlessPlatform::textAt(double x, double y) const {
  const DrawnText* found = nullptr;
  for (auto& t : texts)
    if (t.x == x && t.y == y) found = &t;
  return found;
}

}  // namespace vk
