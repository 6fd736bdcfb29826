// The round: START (StartRoll) and the whole chain of its timers, from START to the end of a bonus.
#pragma once

#include "state/keno_world.h"

namespace vk {

// StartRoll's timers, in the order a round runs through them: the ordinary game, then the bonus.
enum StartTimer : int {
  kDrawTick = 0,
  kSettle = 1,
  kBonusStart = 2,
  kBonusDrawTick = 3,
  kBonusSettle = 4,
  kBetweenBonusGames = 5,
  kBonusEnd = 6,
};
inline constexpr int kStartTimers = 7;

// What moves the round from one phase to the next. Each is taken only in the phases the round's
// table lists for it; anything else is a fault of the code and throws.
enum class RoundEvent {
  Start,           // START pressed
  QuickPick,       // QUICK PICK pressed
  QuickPickDone,   // the quick pick's last number placed
  LastBall,        // the twentieth ball of a game (ordinary or free) drawn
  EndOfGame,       // a game without a bonus settled, or the bonus ended
  BonusTriggered,  // the game settled and its last number hit: the opening curtain comes
  CurtainClosed,   // a curtain's halves met
  CurtainOpened,   // a curtain's hold ended and it vanished
  FreeGamesBegin,  // the board kept aside, the free games start
  FreeGamesOver,   // the twelfth free game cleared: the closing curtain comes
  Rebet,           // a bet button pressed after a game
  Leave,           // the screen left for the title screen
  EnterScreen,     // the game screen entered
};

// The round's table: the one writer of the round's phase.
class RoundTable {
 public:
  // False, and nothing changed, for an event the phase has no move for: a game never stops on
  // a step out of turn.
  static bool advance(RoundState& round, RoundEvent event);
};

// The work of the free-play bonus at its steps of the chain. The chain (round.cpp) decides when
// each runs and what follows; the bonus, a layer above the game, hands its work in through the
// game screen's layout.
class StartRoll;

struct BonusRound {
  // The triggering game is settled: the opening curtain, which tells `start` when it closes and
  // when it opens again.
  void (*open)(KenoWorld& world, StartRoll& start);
  void (*begin)(KenoWorld& world);       // the board kept aside, the free games about to start
  void (*settleGame)(KenoWorld& world);  // one free game paid
  bool (*nextGame)(KenoWorld& world);    // the last free game cleared; false after the last one
  // After the last free game: the closing curtain, which tells `start` as the opening one does.
  void (*close)(KenoWorld& world, StartRoll& start);
  void (*end)(KenoWorld& world);  // the triggering game's board and figures back
};

class StartRoll : public KenoObject {
 public:
  explicit StartRoll(const BonusRound* bonus);
  std::string name() const override { return "StartRoll"; }
  void step() override;
  void press() override;
  void timer(int k) override;
  bool acceptsPress() const override;
  const BonusRound& bonus() const { return *bonus_; }
  // A curtain's news; the round's table decides what follows.
  void curtainClosed();
  void curtainOpened();

 private:
  const BonusRound* bonus_;
};

}  // namespace vk
