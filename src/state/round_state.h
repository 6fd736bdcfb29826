// The round's phase: one value, changed only by the round's table (game/round.cpp); the flags the
// rules name are read from it.
#pragma once

#include <cstdint>

namespace vk {

// Every step a round stands in, in the order a round with a bonus passes through them.
enum class RoundPhase : int {
  Ready,                // no game runs: bet, mark spots, START
  QuickPicking,         // a quick pick places its numbers, one a frame
  Drawing,              // the twenty balls of a game are drawn
  LastBallDrawn,        // the twentieth ball is out; the settlement follows
  CurtainClosing,       // the game triggered the bonus: waiting for its curtain to close
  CurtainOpening,       // the curtain is shut and holds: waiting for it to open
  BonusStarting,        // it opened; the free games start next
  FreeGames,            // the twelve free games play
  BonusCurtainClosing,  // the last free game is done: waiting for the lose or win curtain to close
  BonusCurtainOpening,  // it is shut and holds (the win curtain shows the total): waiting to open
  BonusEnding,          // it opened; the triggering game comes back next
  AfterGame,            // a game was paid and its crowns stand, until START or the bet again
  Left,                 // the round was left for the title screen, in the phase leftFrom()
};
inline constexpr int kRoundPhases = 13;

class RoundTable;

// The round's own record. Read by everyone; written by the round's table alone.
class RoundState {
 public:
  RoundPhase phase() const { return phase_; }
  // While phase() is Left: the phase the round was in when the screen was left.
  RoundPhase leftFrom() const { return leftFrom_; }
  // The bet was entered again after a game, and that game's successor has not ended yet.
  bool rebet() const { return rebet_; }

  // The rules' flags, as the phase shows them (1 or 0).
  std::int64_t ispicking() const;  // a game is being drawn, paid or followed by its bonus
  std::int64_t gameover() const;   // the twenty balls are drawn, until the next START
  std::int64_t bonusauto() const;  // the bonus round plays
  // The win or lose curtain closing the bonus is shut and holds.
  bool bonusCurtainHolds() const;

 private:
  friend class RoundTable;
  RoundPhase shown() const;  // the phase whose flags show
  RoundPhase phase_ = RoundPhase::Ready;
  RoundPhase leftFrom_ = RoundPhase::Ready;
  bool rebet_ = false;
};

}  // namespace vk
