// The frame loop's one pass: what the native loop and the browser's animation frames both run.
#include "frame_loop.h"

#include <chrono>
#include <cstdio>

namespace vk {

FrameLoop::FrameLoop(const Options& options, ScriptPlayer& player, SdlPlatform& platform,
                     KenoWorld& world, bool waits)
    : options_(options), player_(player), platform_(platform), world_(world), waits_(waits) {}

bool FrameLoop::over(std::uint64_t frame) const {
  return world_.ended() || platform_.endRequested() ||
         (options_.frames && frame >= *options_.frames);
}

FramePass FrameLoop::pass() {
  platform_.pollEvents(world_);
  if (platform_.closed()) return {.over = true};
  if (platform_.paused()) {
    if (waits_) platform_.waitForEvent(100);
    pacer_.reset();  // no catch-up burst after the pause
    return {.paused = true};
  }
  const int steps = options_.unpaced ? 1 : pacer_.due();
  if (steps == 0) {
    if (waits_) pacer_.sleep();
    return {};
  }
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  const auto start = Clock::now();
  FramePass p;
  for (int s = 0; s < steps && !p.over; ++s) {
    ++frame_;
    const ScriptPlayer::Result r = player_.apply(world_, frame_);
    if (r == ScriptPlayer::Result::Error) return {.over = true, .status = fail(player_.error(), 2)};
    world_.frame();
    p.over = r == ScriptPlayer::Result::Quit || over(frame_);
  }
  const auto stepped = Clock::now();
  // Once the first frame is on screen (this is a later one), the sound device and the
  // controllers may come: not sooner, so that nothing competes with the first frame, nor keeps a
  // run of one frame from ending.
  if (presented_) platform_.stepDevices();
  try {
    platform_.present();  // the first one makes the renderer
  } catch (const SdlError& e) {
    return {.over = true, .status = fail(e.what(), 1)};
  }
  presented_ = true;
  if (!options_.frameTimes.empty())
    times_.push_back({frame_, world_.state().marked, platform_.spritesDrawn(),
                      platform_.textsDrawn(), ms(stepped - start), ms(Clock::now() - stepped)});
  p.shown = true;
  return p;
}

std::string FrameLoop::frameTimes() const {
  std::string out;
  char line[96];
  for (const FrameTime& t : times_) {
    std::snprintf(line, sizeof line, "%llu %lld %zu %zu %.4f %.4f\n",
                  static_cast<unsigned long long>(t.frame), static_cast<long long>(t.ball),
                  t.sprites, t.texts, t.gameMs, t.presentMs);
    out += line;
  }
  return out;
}

}  // namespace vk
