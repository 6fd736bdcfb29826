// The frame loop's one pass, the same natively and in the browser: the events, the logic steps
// due at 60 Hz with the input script's events, and the frame presented.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "options.h"
#include "runtime/input_script.h"
#include "runtime/sdl/sdl_platform.h"
#include "state/keno_world.h"

namespace vk {

// What one pass did.
struct FramePass {
  bool paused = false;  // nothing ran: the game is paused
  bool shown = false;   // a frame was presented
  bool over = false;    // the game ends here
  int status = 0;       // when over: 0, or the exit status of a failure already said on stderr
};

// One pass's time, when --frame-times asks for it: the game's own part (its steps, with the
// drawing each records and the text each rasterises) and the renderer's (the canvas drawn from
// the recorded commands and shown).
struct FrameTime {
  std::uint64_t frame;
  std::int64_t ball;      // the draw's ball counter after the pass
  size_t sprites, texts;  // drawn in the frame
  double gameMs, presentMs;
};

class FrameLoop {
 public:
  // waits: the program owns the loop (natively), so a pass with nothing due waits for it; in
  // the browser the page calls each pass at its animation frames and nothing waits.
  FrameLoop(const Options& options, ScriptPlayer& player, SdlPlatform& platform, KenoWorld& world,
            bool waits);
  // Whether the game is over before its first frame (it ended as it launched, or --frames 0).
  bool overAtStart() const { return over(0); }
  FramePass pass();
  std::uint64_t frame() const { return frame_; }  // the last frame run
  // The passes that presented a frame, as lines "frame ball sprites texts game_ms present_ms".
  std::string frameTimes() const;

 private:
  bool over(std::uint64_t frame) const;

  const Options& options_;
  ScriptPlayer& player_;
  SdlPlatform& platform_;
  KenoWorld& world_;
  const bool waits_;
  FramePacer pacer_{60};
  std::uint64_t frame_ = 0;
  bool presented_ = false;  // a frame is on screen: the devices may open
  std::vector<FrameTime> times_;
};

}  // namespace vk
