// The ball draw: the draw tick shared by the ordinary and the bonus games, PickBalls, and the
// speed button.
#pragma once

#include "game/round_counts.h"
#include "state/game_state.h"
#include "state/keno_world.h"

namespace vk {

class KenoWorld;

// Frames between two balls at a draw speed (1, 2, 3): 0.75 s, 0.5 s, 0.2 s.
int ballInterval(std::int64_t speedpick);
// Frames between two balls of a bonus round's free game, whatever the speed: 0.1 s.
int freeGameBallInterval();

// Draws one ball for position `marked`; reports through same, tempsound, hit, last, z and n.
void PickBalls(KenoWorld& world);

// The outcome of one draw tick, shared by the ordinary and the bonus draw.
enum class Tick { Closing, Repeat, Ball };
// One draw tick: the closing tick after twenty balls, a repeat to retry next
// frame, or a ball with its Ding or Dong.
Tick drawTick(KenoWorld& world);

class SpeedPick : public KenoObject {
 public:
  SpeedPick();
  std::string name() const override { return "SpeedPick"; }
  bool acceptsPress() const override;
  void step() override;
  void press() override;
};

}  // namespace vk
