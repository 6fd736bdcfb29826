// The recall record: the last 25 games as they were played, in recall.ini beside the save file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/platform.h"
#include "state/game_state.h"

namespace vk {

class KenoWorld;
class IniStore;

inline constexpr const char* kRecallFile = "recall.ini";
inline constexpr int kRecallGames = 25;
inline constexpr int kRecallFreeGames = 12;
inline constexpr std::int64_t kNotCredited = -1;

// One free game of a bonus, played on its triggering game's spots and bet.
struct RecallFreeGame {
  WallTime time;
  std::array<int, 20> balls{};  // in the order drawn
  int hits = 0;
  std::int64_t paid = 0;  // credits, doubled
  friend bool operator==(const RecallFreeGame&, const RecallFreeGame&) = default;
};

// One ordinary game as it was played.
struct RecallGame {
  std::int64_t number = 0;  // the lifetime count of games when it was settled; only grows
  WallTime time;
  int theme = 1;
  Cents denom = 1;  // cents per credit
  std::int64_t bet = 0;
  int speed = 1;           // the draw speed, 1 to 3
  std::vector<int> spots;  // ascending
  std::array<int, 20> balls{};
  int hits = 0;
  std::int64_t paid = 0;  // credits
  Cents before = 0;       // the balance the stake was taken from (after any top-up)
  Cents after = 0;        // the balance once the game was paid
  bool triggered = false;
  std::int64_t bonusTotal = kNotCredited;  // credits, once credited after the twelfth free game
  std::vector<RecallFreeGame> freeGames;
  friend bool operator==(const RecallGame&, const RecallGame&) = default;

  bool marked(int k) const;
  bool drawn(int k) const;
  Cents stake() const { return bet * denom; }
};

struct Recall {
  std::int64_t next = 1;          // the least number the next game may have
  std::vector<RecallGame> games;  // oldest first, at most kRecallGames
  friend bool operator==(const Recall&, const Recall&) = default;
};

// Reads a record from a store. Empty when the store holds none; nullopt when what it holds is
// not a whole, consistent record.
std::optional<Recall> readRecall(const IniStore& store);
// Replaces everything in the store with the record.
void writeRecall(IniStore& store, const Recall& record);
// Every field of the record checks against the game's rules (spots, draw, hits, payout, balance).
bool consistent(const RecallGame& game);

// The record in the world's recall file: empty when the file is missing or damaged.
Recall loadRecall(const KenoWorld& world);
// At launch: a damaged file is said once on stderr and replaced by an empty record.
void checkRecallAtLaunch(KenoWorld& world);

// The write points, each one replace of the file at the end of a settlement.
void recordGame(KenoWorld& world, bool triggered);
void recordFreeGame(KenoWorld& world);
void recordBonusTotal(KenoWorld& world);

// The record as tab-separated text, a header line and then one game a line, oldest first, each
// free game on a line of its own after its triggering game.
std::string recallText(const Recall& record);
// The text of the record in the file at path (empty of games when there is none); false when
// the file holds something that is not a whole record, or cannot be read.
bool recallFileText(const std::string& path, std::string& text);
// "2026-12-24 04:08:52".
std::string showWallTime(const WallTime& t);

}  // namespace vk
