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

// The game's own record: the file as read at its first use, from then on as the game wrote it.
Recall& heldRecall(KenoWorld& world, std::optional<Recall> record = std::nullopt) {
  if (record || !world.recall) {
    if (!record) record = readRecall(world.currentFile(kRecallFile)).value_or(Recall{});
    world.recall = {new Recall(std::move(*record)), [](Recall* r) { delete r; }};
  }
  return *world.recall;
}

// Appends a game, oldest dropped beyond the last 25, and replaces the file; nothing when the
// world plays games by the thousand for a tool (nobody recalls a simulation).
template <class Change>
void rewrite(KenoWorld& world, Change change) {
  if (world.keepsSaveInMemory()) return;
  // The header's counts are the save file's as its write will leave them, so capped as it is.
  capStored(world);
  // A change that comes to nothing changes nothing: each returns false before it edits.
  Recall& record = heldRecall(world);
  if (!change(record)) return;
  const GameState& g = world.state();
  record.saved = SavedCounts{countedGames(g), g.bonuswins, g.gooseeggs};
  IniStore store = world.openFile(kRecallFile);
  // The game's own copy, whatever happened to the file: this write puts the whole record back.
  // A file that is gone is simply made again, as the save file is. What stands there in its
  // place is said once, however many writes it refuses.
  std::error_code ec;
  const std::string path = world.besideSave(kRecallFile);
  if (world.fileChangedElsewhere(store, kRecallFile) &&
      std::filesystem::exists(utf8Path(path), ec)) {
    const std::optional<FileInfo> there = systemFiles().info(path);
    if (there != world.saidChanged) {
      world.saidChanged = there;
      std::fprintf(stderr,
                   "Velmora Keno: the game recall in %s was changed by something else; the "
                   "game's own record is written over it.\n",
                   path.c_str());
    }
  }
  writeRecall(store, record);
  world.closeFile(store, kRecallFile);
}

void say(const char* format, std::int64_t a, std::int64_t b = 0, std::int64_t c = 0) {
  std::fprintf(stderr, format, static_cast<long long>(a), static_cast<long long>(b),
               static_cast<long long>(c));
}

// The games the save file never counted (a kill between a game's two writes, writes of the save
// file that failed, a save file older than the record) are taken out: the save file is the
// truth. False when there were any.
bool leaveOutUncounted(Recall& record, const GameState& g) {
  const std::int64_t counted = countedGames(g);
  size_t keep = record.games.size();
  while (keep > 0 && record.games[keep - 1].number > counted) --keep;
  if (keep == record.games.size()) return true;
  const std::int64_t first = record.games[keep].number, last = record.games.back().number;
  if (first == last && record.saved && record.saved->games == counted + 1) {
    say("Velmora Keno: the game was stopped before the settlement of game %lld reached the save "
        "file; the game recall leaves it out, as the statistics do.\n",
        first);
  } else {
    say("Velmora Keno: the save file counts %lld games; the game recall leaves out games %lld to "
        "%lld, which it never counted.\n",
        counted, first, last);
  }
  record.games.erase(record.games.begin() + static_cast<std::ptrdiff_t>(keep), record.games.end());
  record.next = record.games.empty() ? 1 : record.games.back().number + 1;
  record.abandoned = std::min(record.abandoned, record.next - 1);
  // The header spoke of a step of a game now left out: what the record agrees with from now on
  // is the save file as it stands.
  record.saved = SavedCounts{counted, g.bonuswins, g.gooseeggs};
  return false;
}

// Drops the oldest games beyond the last 25, but never one of the last 25 the save file has
// taken while newer ones wait for it: a launch that leaves those out still shows every game the
// save file counts. At most 25 games wait (a save file that refuses write after write).
void keepRecent(Recall& record, std::int64_t saved) {
  const size_t keep = static_cast<size_t>(kRecallGames);
  std::vector<RecallGame>& games = record.games;
  std::vector<RecallGame> kept;
  size_t taken = 0;
  for (size_t i = games.size(); i-- > 0;) {
    const bool isTaken = games[i].number <= saved;
    if (games.size() - i > keep && !(isTaken && taken < keep)) continue;
    taken += isTaken;
    kept.push_back(std::move(games[i]));
  }
  games.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

}  // namespace

bool agreeWithSave(Recall& record, const GameState& g) {
  bool agreed = leaveOutUncounted(record, g);
  // A round left during its draw comes after its game's bonus was over.
  if (!record.saved || record.games.empty() || record.games.back().left) return agreed;
  SavedCounts& saved = *record.saved;
  RecallGame& newest = record.games.back();
  const bool credited = newest.bonusTotal != kNotCredited;
  // Free games whose wins the save file never counted, the newest first; a losing one after
  // them goes with them.
  if (!credited && saved.bonusWins > g.bonuswins) {
    std::int64_t wins = saved.bonusWins - g.bonuswins;
    size_t keep = newest.freeGames.size();
    while (keep > 0 && wins > 0) wins -= newest.freeGames[--keep].paid > 0;
    if (keep < newest.freeGames.size()) {
      agreed = false;
      say("Velmora Keno: the game was stopped before a free game's win of game %lld reached the "
          "save file; the game recall leaves it out, as the statistics do.\n",
          newest.number);
      newest.freeGames.resize(keep);
    }
    saved.bonusWins = g.bonuswins;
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

Recall shownRecall(Recall record) {
  const size_t shown = static_cast<size_t>(kRecallGames);
  if (record.games.size() > shown)
    record.games.erase(record.games.begin(),
                       record.games.end() - static_cast<std::ptrdiff_t>(shown));
  return record;
}

Recall loadRecall(const KenoWorld& world) {
  if (world.recall) return shownRecall(*world.recall);
  return shownRecall(readRecall(world.currentFile(kRecallFile)).value_or(Recall{}));
}

void checkRecallAtLaunch(KenoWorld& world) {
  if (world.keepsSaveInMemory()) return;
  const std::string path = world.besideSave(kRecallFile);
  // A save file that could not be read says nothing of what it counts: the record stays as it is,
  // and every game from now on waits for the save file to take it.
  const bool saveKnown = !world.saveStore().current().unreadable();
  world.gamesSaved = countedGames(world.state());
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
  } else if (!saveKnown) {
    if (!record->games.empty()) world.gamesSaved = record->games.back().number;
    heldRecall(world, std::move(record));
    return;
  } else if (agreeWithSave(*record, world.state())) {
    heldRecall(world, std::move(record));
    return;
  }
  IniStore store = world.openFile(kRecallFile);
  writeRecall(store, *record);
  world.closeFile(store, kRecallFile);
  heldRecall(world, std::move(record));
}

namespace {

// The round on the board as the state holds it: when, the theme, the bet and the spots.
RecallGame roundOnBoard(KenoWorld& world) {
  const GameState& g = world.state();
  RecallGame round;
  round.time = world.platform().wallClock();
  round.theme = static_cast<int>(themeOf(g).setting);
  round.denom = g.denom2;
  round.bet = g.bet;
  round.speed = static_cast<int>(std::clamp<std::int64_t>(g.speedpick, 1, 3));
  for (int k = 1; k <= 80; ++k) {
    const int cell = g.n[static_cast<size_t>(k)];
    if (cell == Marked || cell == Hit) round.spots.push_back(k);
  }
  return round;
}

}  // namespace

void recordGame(KenoWorld& world, bool triggered, Cents before) {
  capStored(world);
  const GameState& g = world.state();
  RecallGame game = roundOnBoard(world);
  std::copy(g.z.begin() + 1, g.z.end(), game.balls.begin());
  game.hits = static_cast<int>(g.hit);
  game.paid = g.paid;
  game.after = g.credit;
  game.before = before;
  game.triggered = triggered;
  rewrite(world, [&](Recall& record) {
    // Numbers stop at the largest count the save file keeps, as its counts do.
    game.number = std::min(std::max(record.next, countedGames(g)), kStoredLimit);
    record.next = std::min(game.number + 1, kStoredLimit + 1);
    record.games.push_back(std::move(game));
    keepRecent(record, world.gamesSaved);
    return true;
  });
}

void recordLeftRound(KenoWorld& world, Cents before) {
  const GameState& g = world.state();
  RecallGame round = roundOnBoard(world);
  round.left = true;
  // The balls out so far, in the order drawn.
  round.drawnBalls = 0;
  for (size_t b = 1; b < g.z.size() && g.z[b] != 0; ++b)
    round.balls[static_cast<size_t>(round.drawnBalls++)] = static_cast<int>(g.z[b]);
  for (int b = 0; b < round.drawnBalls; ++b)
    round.hits += round.marked(round.balls[static_cast<size_t>(b)]) ? 1 : 0;
  round.before = before;
  round.after = g.credit;
  rewrite(world, [&](Recall& record) {
    // The number of the game before it: it takes none of its own.
    round.number = std::max(record.next - 1, countedGames(g));
    record.next = round.number + 1;
    record.games.push_back(std::move(round));
    keepRecent(record, world.gamesSaved);
    return true;
  });
}

void leaveRound(KenoWorld& world) {
  if (world.drawingFrom) recordLeftRound(world, *world.drawingFrom);
  world.drawingFrom.reset();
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
