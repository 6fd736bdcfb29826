// The recall record: the last 25 games as they were played, in recall.ini beside the save file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/round_counts.h"
#include "runtime/platform.h"
#include "state/game_state.h"

namespace vk {

class KenoWorld;
class IniStore;

inline constexpr const char* kRecallFile = "recall.ini";
inline constexpr int kRecallGames = 25;  // shown
// Kept in the file: the last 25 the save file took, and up to 25 more that wait for it.
inline constexpr int kRecallKept = 2 * kRecallGames;
inline constexpr int kRecallFreeGames = kBonusGames;
inline constexpr std::int64_t kNotCredited = -1;

// One free game of a bonus, played on its triggering game's spots and bet.
struct RecallFreeGame {
  WallTime time;
  std::array<int, kBallsPerGame> balls{};  // in the order drawn
  int hits = 0;
  std::int64_t paid = 0;  // credits, doubled
  friend bool operator==(const RecallFreeGame&, const RecallFreeGame&) = default;
};

// One ordinary game as it was played, or a round left before its draw ended (HOME, Back): its
// stake stays taken and nothing is paid, and the save file counts it among no games.
struct RecallGame {
  // The lifetime count of games when it was settled; only grows. A left round carries the count
  // it was left at (the number of the game before it, 0 before the first).
  std::int64_t number = 0;
  WallTime time;
  int theme = 1;
  Cents denom = 1;  // cents per credit
  std::int64_t bet = 0;
  int speed = 1;           // the draw speed, 1 to 3
  std::vector<int> spots;  // ascending
  std::array<int, kBallsPerGame> balls{};
  int hits = 0;
  std::int64_t paid = 0;  // credits
  Cents before = 0;       // the balance the stake was taken from (after any top-up)
  Cents after = 0;        // the balance once the game was paid
  bool triggered = false;
  std::int64_t bonusTotal = kNotCredited;  // credits, once credited after the twelfth free game
  std::vector<RecallFreeGame> freeGames;
  bool left = false;
  int drawnBalls = kBallsPerGame;  // balls out: fewer in a left round, the rest of balls 0
  friend bool operator==(const RecallGame&, const RecallGame&) = default;

  bool marked(int k) const;
  bool drawn(int k) const;
  Cents stake() const { return bet * denom; }
};

// The save file's counts as they stand once the write of the record's last step has reached it.
// A game and a free game are written to the record before the save file, a bonus total after
// it, so that a launch after a kill between the two writes can tell which of them the save file
// holds (it is the truth) and make the record agree (see checkRecallAtLaunch).
struct SavedCounts {
  std::int64_t games = 0;  // wins + losses
  std::int64_t bonusWins = 0;
  std::int64_t gooseEggs = 0;
  friend bool operator==(const SavedCounts&, const SavedCounts&) = default;
};

struct Recall {
  std::int64_t next = 1;             // the least number the next game may have
  std::vector<RecallGame> games;     // oldest first, at most kRecallKept
  std::optional<SavedCounts> saved;  // nothing in a record written before it was kept
  // The number of the newest game whose twelve free games a launch found never credited, so
  // that no later launch takes a balance that happens to match for a credit.
  std::int64_t abandoned = 0;
  friend bool operator==(const Recall&, const Recall&) = default;
};

// Reads a record from a store. Empty when the store holds none; nullopt when what it holds is
// not a whole, consistent record.
std::optional<Recall> readRecall(const IniStore& store);
// Replaces everything in the store with the record.
void writeRecall(IniStore& store, const Recall& record);
// Every field of the record checks against the game's rules (spots, draw, hits, payout, balance).
bool consistent(const RecallGame& game);

// Makes the record agree with the save file's counts after a kill between a step's two writes:
// a game or a free game written to the record whose save-file write never came is taken out
// (the save file, which never counted it, is the truth; said on stderr), and a bonus total the
// save file credited before the record heard of it is put in. True when it already agreed.
bool agreeWithSave(Recall& record, const GameState& saved);

// The record as it is shown: its last 25 games.
Recall shownRecall(Recall record);
// The record in the world's recall file as it is shown: empty when the file is missing or
// damaged.
Recall loadRecall(const KenoWorld& world);
// At launch: a damaged file is said once on stderr and replaced by an empty record.
void checkRecallAtLaunch(KenoWorld& world);

// The write points, each one replace of the file. recordGame and recordFreeGame come before
// their settlement's save-file write, recordBonusTotal after it. before: the balance the stake
// was taken from.
void recordGame(KenoWorld& world, bool triggered, Cents before);
void recordFreeGame(KenoWorld& world);
void recordBonusTotal(KenoWorld& world);
// A round left before its draw ended, its stake taken from the balance `before`: when the player
// leaves the game screen (HOME, Back) with a round drawing that has not been settled.
void recordLeftRound(KenoWorld& world, Cents before);
// Whatever way the game screen is left (HOME, Back, the game's window closed): a round still
// drawing is recorded as left, and no round is drawing any more.
void leaveRound(KenoWorld& world);

// The balance before and after a game of the record, or of its free game k (-1: the game
// itself). A free game takes no stake and pays into the bonus total, which the balance receives
// after the twelfth, once credited.
Cents balanceBefore(const RecallGame& game, int freeGame);
Cents balanceAfter(const RecallGame& game, int freeGame);

// The record as tab-separated text, a header line and then one game a line, oldest first, each
// free game on a line of its own after its triggering game.
std::string recallText(const Recall& record);
// The text of the record in the file at path (empty of games when there is none), made to agree
// with the save file beside it as the next launch would (neither file is written); false when
// the file holds something that is not a whole record, or cannot be read.
bool recallFileText(const std::string& path, std::string& text);
// "2026-12-24 04:08:52".
std::string showWallTime(const WallTime& t);

}  // namespace vk
