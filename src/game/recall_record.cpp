// Recording games into the recall record, and its agreement with the save file at launch.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "game/recall.h"
#include "game/recall_internal.h"
#include "presentation/theme.h"
#include "runtime/ini_store.h"
#include "runtime/utf8_path.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk {
namespace {

// Appends a game, oldest dropped beyond the last 25, and replaces the file; nothing when the
// world plays games by the thousand for a tool (nobody recalls a simulation).
template <class Change>
void rewrite(KenoWorld& world, Change change) {
  if (world.keepsSaveInMemory()) return;
  // Read from the game's own copy without taking it, so that a change that comes to nothing
  // leaves the copy where it is.
  Recall record = readRecall(world.currentFile(kRecallFile)).value_or(Recall{});
  if (!change(record)) return;
  const GameState& g = world.state();
  record.saved = SavedCounts{g.wins + g.losses, g.bonuswins, g.gooseeggs};
  IniStore store = world.openFile(kRecallFile);
  // The game's own copy, whatever happened to the file: this write puts the whole record back.
  // A file that is gone is simply made again, as the save file is.
  std::error_code ec;
  if (world.fileChangedElsewhere(store, kRecallFile) &&
      std::filesystem::exists(utf8Path(world.besideSave(kRecallFile)), ec))
    std::fprintf(stderr,
                 "Velmora Keno: the game recall in %s was changed by something else; the game's "
                 "own record is written over it.\n",
                 world.besideSave(kRecallFile).c_str());
  writeRecall(store, record);
  world.closeFile(store, kRecallFile);
}

}  // namespace

bool agreeWithSave(Recall& record, const GameState& g) {
  if (!record.saved || record.games.empty()) return true;
  SavedCounts& saved = *record.saved;
  RecallGame& newest = record.games.back();
  const bool credited = newest.bonusTotal != kNotCredited;
  bool agreed = true;
  auto said = [&](const char* what) {
    agreed = false;
    std::fprintf(stderr,
                 "Velmora Keno: the game was stopped before %s of game %lld reached the save "
                 "file; the game recall leaves it out, as the statistics do.\n",
                 what, static_cast<long long>(newest.number));
  };
  if (saved.games == g.wins + g.losses + 1 && newest.freeGames.empty()) {
    said("the settlement");
    record.next = newest.number;
    record.games.pop_back();
    saved.games -= 1;
    return false;
  }
  if (!credited && !newest.freeGames.empty() && newest.freeGames.back().paid > 0 &&
      saved.bonusWins == g.bonuswins + 1) {
    said("a free game's win");
    newest.freeGames.pop_back();
    saved.bonusWins -= 1;
  }
  if (!credited && newest.freeGames.size() == static_cast<size_t>(kRecallFreeGames) &&
      record.abandoned != newest.number) {
    agreed = false;
    std::int64_t total = 0;
    for (const RecallFreeGame& f : newest.freeGames) total += f.paid;
    // Only the closing write of the bonus moves these while its game is the newest: the goose
    // egg of a bonus that paid nothing, or the credit of its total.
    const bool closed =
        total == 0 ? g.gooseeggs == saved.gooseEggs + 1
                   : g.credit == std::min(newest.after + total * newest.denom, kStoredLimit);
    if (closed) {
      newest.bonusTotal = total;
      saved.gooseEggs = g.gooseeggs;
    } else {
      record.abandoned = newest.number;
    }
  }
  return agreed;
}

Recall loadRecall(const KenoWorld& world) {
  return readRecall(world.currentFile(kRecallFile)).value_or(Recall{});
}

void checkRecallAtLaunch(KenoWorld& world) {
  if (world.keepsSaveInMemory()) return;
  const std::string path = world.besideSave(kRecallFile);
  std::optional<Recall> record;
  {
    const IniStore& now = world.currentFile(kRecallFile);
    if (recall_detail::wholeRecallFile(path, now)) record = readRecall(now);
  }
  if (!record) {
    std::fprintf(stderr,
                 "Velmora Keno: the game recall in %s could not be read; it starts afresh.\n",
                 path.c_str());
    record.emplace();
  } else if (agreeWithSave(*record, world.state())) {
    return;
  }
  IniStore store = world.openFile(kRecallFile);
  writeRecall(store, *record);
  world.closeFile(store, kRecallFile);
}

void recordGame(KenoWorld& world, bool triggered, Cents before) {
  capStored(world);
  const GameState& g = world.state();
  RecallGame game;
  game.time = world.platform().wallClock();
  game.theme = static_cast<int>(themeOf(g).setting);
  game.denom = g.denom2;
  game.bet = g.bet;
  game.speed = static_cast<int>(std::clamp<std::int64_t>(g.speedpick, 1, 3));
  for (int k = 1; k <= 80; ++k) {
    const int cell = g.n[static_cast<size_t>(k)];
    if (cell == Marked || cell == Hit) game.spots.push_back(k);
  }
  std::copy(g.z.begin() + 1, g.z.end(), game.balls.begin());
  game.hits = static_cast<int>(g.hit);
  game.paid = g.paid;
  game.after = g.credit;
  game.before = before;
  game.triggered = triggered;
  rewrite(world, [&](Recall& record) {
    game.number = std::max(record.next, g.wins + g.losses);
    record.next = game.number + 1;
    record.games.push_back(std::move(game));
    if (record.games.size() > static_cast<size_t>(kRecallGames))
      record.games.erase(record.games.begin());
    return true;
  });
}

void recordFreeGame(KenoWorld& world) {
  const GameState& g = world.state();
  RecallFreeGame free;
  free.time = world.platform().wallClock();
  std::copy(g.z.begin() + 1, g.z.end(), free.balls.begin());
  free.hits = static_cast<int>(g.hit);
  free.paid = g.paid;
  rewrite(world, [&](Recall& record) {
    // Free games belong to the newest game, which triggered them; a record started afresh
    // during a bonus has no game to hold them.
    if (record.games.empty()) return false;
    RecallGame& owner = record.games.back();
    if (!owner.triggered || owner.freeGames.size() >= static_cast<size_t>(kRecallFreeGames))
      return false;
    owner.freeGames.push_back(free);
    return true;
  });
}

void recordBonusTotal(KenoWorld& world) {
  const std::int64_t total = world.state().bonuspaid;
  rewrite(world, [&](Recall& record) {
    if (record.games.empty()) return false;
    RecallGame& owner = record.games.back();
    if (!owner.triggered || owner.freeGames.size() != static_cast<size_t>(kRecallFreeGames))
      return false;
    owner.bonusTotal = total;
    return true;
  });
}

}  // namespace vk
