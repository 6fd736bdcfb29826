// The whole interface between the game and a backend (SDL2 window or headless recorder).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

using SpriteId = int;  // index into the sprite catalogue; kNoSprite for none
using SoundId = int;   // index into the sound catalogue
inline constexpr SpriteId kNoSprite = -1;

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class Align { Left, Center, Right };

// The logical screen every coordinate is given in; backends scale it to the window.
inline constexpr int kScreenWidth = 960;
inline constexpr int kScreenHeight = 640;

// The operating systems the game tells apart (store links differ per platform).
enum class Os { Android, IOS, MacOS, WindowsPhone, Windows8Store, Other };

// A moment on the player's own clock, in local time: the game reads no clock itself.
struct WallTime {
  int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const WallTime&, const WallTime&) = default;
};

// The keys the game tells apart (runtime/keys.h names them; a controller's buttons stand for
// them). Back is the device's Back key; Other is any key the game does not read, which still
// shows that the player uses the keyboard.
enum class Key { Left, Right, Up, Down, Return, Space, B, M, Q, E, C, Back, Other };

// The four ways the arrow keys move the focus.
enum class Direction { Up, Down, Left, Right };

class Platform {
 public:
  virtual ~Platform() = default;

  // Drawing happens between beginFrame and endFrame; coordinates are logical
  // (kScreenWidth x kScreenHeight). (x, y) is the sprite's origin point.
  virtual void beginFrame() {}
  virtual void drawSprite(SpriteId sprite, int frame, double x, double y) = 0;
  // The same, turned `degrees` clockwise and scaled by `scale`, both about its origin point.
  virtual void drawSpriteTurned(SpriteId sprite, int frame, double x, double y, double degrees,
                                double scale) = 0;
  // '#' in text is a line break; the anchor is the top of the first line.
  virtual void drawText(std::string_view text, int font, Color color, Align align, double x,
                        double y) = 0;
  virtual void endFrame() {}
  // Another screen begins: the images only the last one drew may be let go.
  virtual void screenEntered() {}

  virtual void playSound(SoundId sound) = 0;
  virtual void loopSound(SoundId sound) = 0;
  virtual void stopSound(SoundId sound) = 0;
  virtual bool soundPlaying(SoundId sound) const = 0;

  // Folder that holds the save file, with a trailing separator.
  virtual std::string saveFolder() const = 0;
  // Called after each write point has replaced the save file (a browser build
  // flushes its persistent storage here).
  virtual void saveWritten() {}
  virtual void openLink(std::string_view url) = 0;
  // Says a short text to a player who listens rather than looks (a screen reader, through the
  // browser page's live region); a backend without a listener ignores it.
  virtual void announce(std::string_view /*text*/) {}
  virtual Os os() const = 0;
  // The date and time now, as the player's device tells it.
  virtual WallTime wallClock() const = 0;
  virtual void endApp() = 0;
};

}  // namespace vk
