// The recall screen RecallRoom: the last games one at a time, as they were played, and replays.
#pragma once

#include <cstddef>

#include "game/recall.h"
#include "presentation/catalogue.h"
#include "screens/navigation.h"
#include "state/keno_world.h"

namespace vk {

// The cell of number k as a game left it once `balls` of its numbers were out.
CellState recallCell(const RecallGame& game, int k, int balls);

class ControllerRecall : public KenoObject {
 public:
  std::string name() const override { return "ControllerRecall"; }
  void screenStart() override;
  void step() override;
  void timer(int k) override;
  void draw() override;

  const Recall& record() const { return record_; }
  // The game on show, nullptr while the record is empty; the newest on entering.
  const RecallGame* shown() const;
  // The draw on the board: the game's own, or one of its free games played on its spots and bet.
  const RecallGame* onBoard() const;
  // The free game on the board, 0 to 11, or kNoFreeGame for the game's own draw.
  static constexpr int kNoFreeGame = -1;
  int freeGame() const { return free_; }
  bool hasFreeGame(int k) const;
  // Shows free game k on the board, or the game's own draw again when k is on show already.
  void toggleFreeGame(int k);
  bool canOlder() const;
  bool canNewer() const;
  bool canReplay() const { return shown() != nullptr && !replaying() && onBoard()->drawnBalls > 0; }
  void older();
  void newer();
  void replay();
  bool replaying() const { return replayBalls_ >= 0; }
  // Balls of the shown game out on the board: all it drew (twenty, fewer in a round left during
  // its draw), or as far as the replay has come.
  int ballsOut() const {
    return replaying() ? replayBalls_ : onBoard() ? onBoard()->drawnBalls : kBallsPerGame;
  }
  // Frames between two balls of a replay of the draw on the board.
  int pace() const;

 private:
  void showGame(size_t index);
  void showFreeGame(int k);
  void drawBoard(const RecallGame& g) const;
  void drawLegend(const double (&x)[3], double y) const;
  void drawFigures(const RecallGame& g) const;
  void drawDrawOrder(const RecallGame& g) const;
  void drawPaytable(const RecallGame& g) const;
  void drawFreeGames(const RecallGame& g) const;

  // The screen's own view of the record, read from the file as the screen starts: which game is
  // on show and how far its replay has come are this screen's alone, never saved.
  Recall record_;
  size_t shown_ = 0;
  int free_ = kNoFreeGame;
  RecallGame freeView_;  // the shown game with free game free_'s draw in place of its own
  int replayBalls_ = -1;
};

// A step or replay button: frame 0 while its press would be taken, frame 1 (greyed) otherwise.
class RecallButton : public KenoObject {
 public:
  RecallButton(SpriteId image, bool (ControllerRecall::*can)() const,
               void (ControllerRecall::*act)())
      : can_(can), act_(act) {
    sprite = image;
  }
  void step() override;
  void press() override;
  // Greyed, it refuses presses: the focus passes over it as over any refused button.
  bool acceptsPress() const override;

 private:
  bool (ControllerRecall::*can_)() const;
  void (ControllerRecall::*act_)();
};

struct Older : RecallButton {
  Older() : RecallButton(sOlder, &ControllerRecall::canOlder, &ControllerRecall::older) {}
  std::string name() const override { return "Older"; }
};
struct Newer : RecallButton {
  Newer() : RecallButton(sNewer, &ControllerRecall::canNewer, &ControllerRecall::newer) {}
  std::string name() const override { return "Newer"; }
};
// Free game k's column of the bonus table: a press shows that free game on the board.
class FreeGamePick : public KenoObject {
 public:
  explicit FreeGamePick(int k) : k_(k) { sprite = sFreePick; }
  std::string name() const override { return "FreeGame" + std::to_string(k_ + 1); }
  void step() override;
  void press() override;
  bool acceptsPress() const override;

 private:
  int k_;
};

struct Replay : RecallButton {
  Replay() : RecallButton(sReplay, &ControllerRecall::canReplay, &ControllerRecall::replay) {}
  std::string name() const override { return "Replay"; }
};

}  // namespace vk
