// The --input script: scripted presses, taps, Back keys and quits by frame number. No SDL.
#pragma once

// One event a line, frames counted from 1 at launch (the first World::frame() is frame 1):
//   F press X Y   a press at logical coordinates (X, Y)
//   F tap NAME    a press at the centre of the image box of the first live object named NAME
//   F back        the Back key
//   F key NAME    the key SDL names NAME, in any case (return, space, up, b, keypad enter)
//   F pad BUTTON  the controller button SDL names BUTTON (a, b, x, y, start, dpup, leftshoulder)
//   F quit        frame F is the last frame: it runs with its events, then the app ends
// A '#' starts a comment anywhere on a line; blank lines are ignored. Frames must be whole
// numbers from 1 up and must not go down from one line to the next.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform.h"

namespace vk {

class World;

struct InputEvent {
  enum class Kind { Press, Tap, Back, Quit, Key };
  Kind kind = Kind::Press;
  std::uint64_t frame = 0;
  double x = 0, y = 0;  // Press
  std::string name;     // Tap
  int line = 0;         // 1-based line in the script
  Key key = Key::Left;  // Key: the key, or the key the controller button stands for
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

struct InputScript {
  std::vector<InputEvent> events;  // in frame order
  std::string error;               // "FILE:LINE: what is wrong"; empty when the script is good
  bool ok() const { return error.empty(); }
};

// Parses the text of a script; `file` names it in error messages.
InputScript parseInputScript(std::string_view text, std::string_view file);
// The largest script file read: far beyond any script a person or a tool writes.
inline constexpr std::size_t kMaxInputScriptBytes = std::size_t{64} << 20;

// Reads and parses a script file. An unreadable file, a folder, anything that is not a regular
// file (a device, a pipe) and a file over kMaxInputScriptBytes are errors too.
InputScript loadInputScript(const std::string& path);

// Feeds a parsed script to a world, frame by frame.
class ScriptPlayer {
 public:
  enum class Result { Go, Quit, Error };

  ScriptPlayer() = default;
  ScriptPlayer(std::vector<InputEvent> events, std::string file)
      : events_(std::move(events)), file_(std::move(file)) {}

  // Applies the events of `frame` (call it with 1, 2, 3, ... before each World::frame()).
  // Quit: this frame is the last one. Error: a tap found no live object; see error().
  Result apply(World& world, std::uint64_t frame);
  const std::string& error() const { return error_; }
  bool done() const { return next_ >= events_.size(); }

 private:
  std::vector<InputEvent> events_;
  std::string file_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace vk
