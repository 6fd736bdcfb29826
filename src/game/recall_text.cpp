// The recall record as text: tab-separated lines for a spreadsheet, and the wall time shown.
#include <algorithm>
#include <cstdio>

#include "game/recall.h"
#include "game/recall_internal.h"
#include "presentation/theme.h"
#include "runtime/file_system.h"
#include "runtime/ini_store.h"
#include "runtime/save_store.h"
#include "runtime/shown.h"
#include "state/save_file.h"

namespace vk {
namespace {

std::string listed(const std::vector<int>& v) {
  std::string out;
  for (int k : v) out += (out.empty() ? "" : " ") + std::to_string(k);
  return out;
}

std::string credits(std::int64_t c) { return showNumber(c); }

// One line: the game's figures with a free game's draw in place of its own when given.
std::string line(const RecallGame& g, const RecallFreeGame* free, size_t index) {
  const WallTime& t = free ? free->time : g.time;
  const std::array<int, kBallsPerGame>& balls = free ? free->balls : g.balls;
  std::vector<int> hitNumbers;
  for (int b : balls)
    if (g.marked(b)) hitNumbers.push_back(b);
  const std::int64_t paid = free ? free->paid : g.paid;
  std::string bonus = "none";
  if (g.left) {
    bonus = "left before its draw ended";
  } else if (free) {
    bonus = "free game";
  } else if (g.triggered) {
    bonus = g.bonusTotal == kNotCredited ? "triggered, not credited" : "triggered";
  }
  const std::string cols[] = {
      g.left ? "" : std::to_string(g.number),
      free ? std::to_string(index + 1) : "",
      showWallTime(t),
      themeOf(g.theme).name,
      std::to_string(g.denom),
      std::to_string(g.bet),
      std::to_string(g.spots.size()),
      listed(g.spots),
      listed({balls.begin(), balls.begin() + (free ? kBallsPerGame : g.drawnBalls)}),
      std::to_string(hitNumbers.size()),
      listed(hitNumbers),
      credits(paid),
      showDollars(paid * g.denom),
      showDollars(balanceBefore(g, free ? static_cast<int>(index) : -1)),
      showDollars(balanceAfter(g, free ? static_cast<int>(index) : -1)),
      bonus,
      !free && g.bonusTotal != kNotCredited ? credits(g.bonusTotal) : "",
  };
  std::string out;
  for (const std::string& c : cols) out += (&c == cols ? "" : "\t") + c;
  return out + "\n";
}

}  // namespace

Cents balanceBefore(const RecallGame& game, int freeGame) {
  return freeGame < 0 ? game.before : game.after;
}

Cents balanceAfter(const RecallGame& game, int freeGame) {
  const bool credited = freeGame + 1 == kRecallFreeGames && game.bonusTotal != kNotCredited;
  return credited ? std::min(game.after + game.bonusTotal * game.denom, kStoredLimit) : game.after;
}

std::string recallText(const Recall& record) {
  std::string out =
      "game\tfree game\tdate and time\ttheme\tcents per credit\tbet\tspots\tmarked\t"
      "drawn in order\thits\thit numbers\tpaid credits\tpaid dollars\tbalance before\t"
      "balance after\tbonus\tbonus total credits\n";
  for (const RecallGame& g : record.games) {
    out += line(g, nullptr, 0);
    for (size_t k = 0; k < g.freeGames.size(); ++k) out += line(g, &g.freeGames[k], k);
  }
  return out;
}

bool recallFileText(const std::string& path, std::string& text) {
  // Anything but a regular file or nothing at all (a folder, a pipe, a device) is no record: the
  // read of none of its bytes says so at once, without waiting on it.
  std::string bytes;
  FileInfo info;
  const ReadStatus read = systemFiles().read(path, bytes, info, 0);
  if (read == ReadStatus::Unreadable) return false;
  const IniStore store(path);
  saySkipped(store);
  std::optional<Recall> record = readRecall(store);
  if (!record || !recall_detail::wholeRecallFile(path, store)) return false;
  // As the next launch will show it, agreeing with the save file beside it; both stay as they are.
  const IniStore save(folderOf(path) + "savedata.ini");
  saySkipped(save);
  GameState saved;
  for (const Field& f : saveKeys()) saved.*f.member = readStored(save, f);
  if (!save.unreadable()) agreeWithSave(*record, saved);
  text = recallText(shownRecall(std::move(*record)));
  return true;
}

std::string showWallTime(const WallTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

}  // namespace vk
