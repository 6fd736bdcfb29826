// The save file's 34 keys in one table, the write points' one helper, the start-up load.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace vk {

class KenoWorld;
class IniStore;

// The file in the save folder whose lock keeps a second copy of the game from writing there.
inline constexpr const char* kLockFile = "velmora-keno.lock";

using FieldPtr = std::int64_t GameState::*;
enum class Unit { Count, Dollars };

// The part of GameState that owns a saved key.
enum class Part { Settings, Wallet, Statistics, Round };

struct Field {
  const char* section;  // nullptr: not saved
  const char* name;
  FieldPtr member;  // nullptr: a flag read from the round's phase, by `view`
  Unit unit;
  Part part = Part::Round;
  std::int64_t (*view)(const GameState&) = nullptr;
};

// The game's write points. Each saves the keys its row of the write table lists (save_file.cpp).
enum class WritePoint {
  Denomination,   // a denomination chosen, or repaired at start-up
  Music,          // the music switched, or repaired
  Theme,          // the theme switched, or repaired
  Speed,          // the draw speed changed, or repaired
  Launch,         // a launch counted
  WelcomeGift,    // the first visit to STATS: the starting money
  Stake,          // START took the stake
  GameWon,        // an ordinary game paid
  GameLost,       // an ordinary game lost
  BonusBegins,    // a bonus round counted
  FreeGameWon,    // a free game paid
  GooseEgg,       // a bonus round that paid nothing
  BonusCredited,  // a bonus round's total credited
};
inline constexpr int kWritePoints = 13;

// The 34 keys of savedata.ini, in the order start-up reads them.
std::span<const Field> saveKeys();
// Every scalar field of GameState that is not saved (for --dump-state).
std::span<const Field> unsavedFields();
const Field& saveKey(FieldPtr member);

// The key of a spot count's net statistic, ball3 ... ball10.
FieldPtr spotNetKey(int spots);
FieldPtr tenSpotHitsKey(int hits);

// One write point: opens the store, writes these fields, closes it. After a
// write of this world has failed, it writes every saved field instead.
void save(KenoWorld& world, std::span<const FieldPtr> fields);
inline void save(KenoWorld& world, std::initializer_list<FieldPtr> fields) {
  save(world, std::span<const FieldPtr>(fields.begin(), fields.size()));
}

// The keys the write point saves, in order; a game's result needs its spot count.
std::vector<FieldPtr> writtenAt(WritePoint point, int spots = 0);
// One write point: save(world, writtenAt(point, spots)).
void save(KenoWorld& world, WritePoint point, int spots = 0);

// Holds every saved field of the state within what the file keeps (kStoredLimit either way),
// so that the game never writes a value the next launch would take for damage: a win at the
// limit leaves the balance at the limit. The first time a field is held, one line on stderr
// says so. Every write point calls it before it writes.
void capStored(KenoWorld& world);

// Start-up: reads all keys into GameState (a negative value other than a net
// result reads as 0), replaces missing or out-of-range settings by 1 (writing
// them back, at once or after the first frame), zeroes the flow fields, seeds the random source and
// counts the launch. Returns true when this launch shows the rate prompt.
bool startUp(KenoWorld& world);
// The settings the start-up put right and left unwritten (KenoWorld::deferLaunchWrites), in one
// write; nothing when there are none.
void writeLaunchSettings(KenoWorld& world);

// Every field as name=value lines, arrays as n[1]=0, money in dollars.
std::string dumpState(const GameState& g);

// A field's value as the store holds it, read from its decimal text straight into whole cents
// for money (rounded to the cent) and whole numbers otherwise. 0 when the key is missing or
// damaged: not a number, or beyond what the game keeps (kStoredLimit, in cents or counts).
std::int64_t readStored(const IniStore& store, const Field& field);
// A field's value as the store writes it: dollars with the cents that are not 0 (87.35, 100).
std::string formatStored(std::int64_t value, Unit unit);
// The largest magnitude kept, in cents or counts: 10^18, far from the 64-bit edge so that no
// sum the game makes of two of them can overflow.
inline constexpr std::int64_t kStoredLimit = 1'000'000'000'000'000'000;
// The games the save file counts (wins and losses, each up to the limit) as one figure that the
// files hold again: the sum, stopped at the limit.
inline std::int64_t countedGames(const GameState& g) {
  return std::min(g.wins + g.losses, kStoredLimit);
}

}  // namespace vk
