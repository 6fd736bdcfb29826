// The recall record's file form: recall.ini's sections and packed times, read, written, checked.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/paytable.h"
#include "game/recall.h"
#include "game/recall_internal.h"
#include "presentation/theme.h"
#include "runtime/decimal.h"
#include "runtime/ini_store.h"
#include "runtime/utf8_path.h"
#include "state/save_file.h"

namespace vk {
namespace {

constexpr const char* kHead = "recall";
constexpr int kVersion = 1;

// A moment as one number, 20261224040852, exact in a double and readable in the file.
double packTime(const WallTime& t) {
  return static_cast<double>(
      ((((t.year * 100LL + t.month) * 100 + t.day) * 100 + t.hour) * 100 + t.minute) * 100 +
      t.second);
}

std::optional<WallTime> unpackTime(double v) {
  if (!(v >= 0 && v < 1e14) || v != std::floor(v)) return std::nullopt;
  auto n = static_cast<long long>(v);
  WallTime t;
  t.second = static_cast<int>(n % 100);
  t.minute = static_cast<int>(n / 100 % 100);
  t.hour = static_cast<int>(n / 10000 % 100);
  t.day = static_cast<int>(n / 1000000 % 100);
  t.month = static_cast<int>(n / 100000000 % 100);
  t.year = static_cast<int>(n / 10000000000LL);
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59)
    return std::nullopt;
  return t;
}

std::string gameSection(size_t i) { return "game" + std::to_string(i + 1); }
std::string freeSection(size_t i, size_t k) {
  return gameSection(i) + ".free" + std::to_string(k + 1);
}
std::string numbered(const char* key, size_t i) { return key + std::to_string(i + 1); }

// Reads whole numbers; any value missing, fractional or out of its range fails the whole record.
class Reader {
 public:
  explicit Reader(const IniStore& store) : store_(store) {}
  bool ok() const { return ok_; }
  std::int64_t whole(const std::string& section, const std::string& key, std::int64_t lo,
                     std::int64_t hi) {
    const double v = store_.read(section, key, kMissing);
    if (v == kMissing || v != std::floor(v) || v < static_cast<double>(lo) ||
        v > static_cast<double>(hi)) {
      ok_ = false;
      return lo;
    }
    return static_cast<std::int64_t>(v);
  }
  Cents dollars(const std::string& section, const std::string& key) {
    return exact(section, key, 2);
  }
  // A count of the save file's, exact at every size it keeps (a double is not beyond 2^53).
  std::int64_t count(const std::string& section, const std::string& key) {
    return exact(section, key, 0);
  }
  WallTime time(const std::string& section) {
    const std::optional<WallTime> t = unpackTime(store_.read(section, "time", kMissing));
    if (!t) ok_ = false;
    return t.value_or(WallTime{});
  }
  void balls(const std::string& section, std::array<int, kBallsPerGame>& out) {
    for (size_t b = 0; b < out.size(); ++b)
      out[b] = static_cast<int>(whole(section, numbered("ball", b), 1, 80));
  }

 private:
  std::int64_t exact(const std::string& section, const std::string& key, int decimals) {
    const std::optional<std::string_view> text = store_.value(section, key);
    const std::optional<std::int64_t> v =
        text ? parseScaled(*text, decimals, kStoredLimit) : std::nullopt;
    if (!v || *v < 0) ok_ = false;
    return v.value_or(0);
  }
  static constexpr double kMissing = -987654321.0;
  const IniStore& store_;
  bool ok_ = true;
};

void writeBalls(IniStore& store, const std::string& section,
                const std::array<int, kBallsPerGame>& balls) {
  for (size_t b = 0; b < balls.size(); ++b) store.write(section, numbered("ball", b), balls[b]);
}

int hitsOf(const RecallGame& game, const std::array<int, kBallsPerGame>& balls) {
  int hits = 0;
  for (int b : balls) hits += game.marked(b);
  return hits;
}

bool distinct(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

bool validDenom(Cents d) { return d == 1 || d == 5 || d == 10 || d == 25; }

}  // namespace

namespace recall_detail {

bool wholeRecallFile(const std::string& path, const IniStore& store) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(utf8Path(path), ec);
  const bool bytes = !ec && size > 0;
  return readRecall(store) && (!bytes || !store.text().empty());
}

}  // namespace recall_detail

bool RecallGame::marked(int k) const { return std::binary_search(spots.begin(), spots.end(), k); }
bool RecallGame::drawn(int k) const {
  return std::find(balls.begin(), balls.end(), k) != balls.end();
}

bool consistent(const RecallGame& g) {
  const int n = static_cast<int>(g.spots.size());
  if (g.number < 1 || !isTheme(g.theme) || !validDenom(g.denom) || g.bet < 1 || g.bet > 10 ||
      g.speed < 1 || g.speed > 3 || n < Paytable::kMinSpots || n > Paytable::kMaxSpots)
    return false;
  if (!std::is_sorted(g.spots.begin(), g.spots.end()) || !distinct(g.spots) ||
      g.spots.front() < 1 || g.spots.back() > 80)
    return false;
  auto drawOk = [&](const std::array<int, kBallsPerGame>& balls, int hits, std::int64_t paid,
                    bool free) {
    return distinct({balls.begin(), balls.end()}) && hits == hitsOf(g, balls) &&
           paid == Paytable::payout(n, hits, g.bet, free);
  };
  if (!drawOk(g.balls, g.hits, g.paid, false)) return false;
  // The balance stops at the largest amount the save file keeps.
  if (g.before < g.stake() ||
      g.after != std::min(g.before - g.stake() + g.paid * g.denom, kStoredLimit))
    return false;
  if (g.triggered != (g.paid > 0 && g.marked(g.balls.back()))) return false;
  if (!g.triggered) return g.freeGames.empty() && g.bonusTotal == kNotCredited;
  if (g.freeGames.size() > static_cast<size_t>(kRecallFreeGames)) return false;
  std::int64_t total = 0;
  for (const RecallFreeGame& f : g.freeGames) {
    if (!drawOk(f.balls, f.hits, f.paid, true)) return false;
    total += f.paid;
  }
  return g.bonusTotal == kNotCredited ||
         (g.freeGames.size() == static_cast<size_t>(kRecallFreeGames) && g.bonusTotal == total);
}

std::optional<Recall> readRecall(const IniStore& store) {
  Recall record;
  constexpr double kNone = -1;
  if (store.read(kHead, "version", kNone) == kNone && store.text().empty()) return record;
  Reader r(store);
  if (r.whole(kHead, "version", kVersion, kVersion) != kVersion) return std::nullopt;
  record.next = r.whole(kHead, "next", 1, 1LL << 50);
  const auto count = static_cast<size_t>(r.whole(kHead, "games", 0, kRecallGames));
  if (store.value(kHead, "savedgames")) {
    SavedCounts& s = record.saved.emplace();
    s.games = r.count(kHead, "savedgames");
    s.bonusWins = r.count(kHead, "savedbonuswins");
    s.gooseEggs = r.count(kHead, "savedgooseeggs");
    record.abandoned = r.whole(kHead, "abandoned", 0, record.next - 1);
  }
  for (size_t i = 0; i < count && r.ok(); ++i) {
    const std::string s = gameSection(i);
    RecallGame g;
    g.number = r.whole(s, "number", 1, record.next - 1);
    g.time = r.time(s);
    g.theme = static_cast<int>(r.whole(s, "theme", 1, 2));
    g.denom = r.whole(s, "denom", 1, 25);
    g.bet = r.whole(s, "bet", 1, 10);
    g.speed = static_cast<int>(r.whole(s, "speed", 1, 3));
    const auto spots = static_cast<size_t>(r.whole(s, "spots", 3, 10));
    for (size_t k = 0; k < spots; ++k)
      g.spots.push_back(static_cast<int>(r.whole(s, numbered("spot", k), 1, 80)));
    r.balls(s, g.balls);
    g.hits = static_cast<int>(r.whole(s, "hits", 0, 10));
    g.paid = r.whole(s, "paid", 0, 1LL << 40);
    g.before = r.dollars(s, "before");
    g.after = r.dollars(s, "after");
    g.triggered = r.whole(s, "bonus", 0, 1) == 1;
    g.bonusTotal = r.whole(s, "bonustotal", kNotCredited, 1LL << 40);
    const auto free = static_cast<size_t>(r.whole(s, "freegames", 0, kRecallFreeGames));
    for (size_t k = 0; k < free && r.ok(); ++k) {
      const std::string fs = freeSection(i, k);
      RecallFreeGame f;
      f.time = r.time(fs);
      r.balls(fs, f.balls);
      f.hits = static_cast<int>(r.whole(fs, "hits", 0, 10));
      f.paid = r.whole(fs, "paid", 0, 1LL << 40);
      g.freeGames.push_back(f);
    }
    if (!r.ok() || !consistent(g)) return std::nullopt;
    if (!record.games.empty() && g.number <= record.games.back().number) return std::nullopt;
    record.games.push_back(std::move(g));
  }
  if (!r.ok()) return std::nullopt;
  return record;
}

void writeRecall(IniStore& store, const Recall& record) {
  store.clear();
  store.write(kHead, "version", kVersion);
  store.write(kHead, "next", static_cast<double>(record.next));
  store.write(kHead, "games", static_cast<double>(record.games.size()));
  if (record.saved) {
    store.writeValue(kHead, "savedgames", formatStored(record.saved->games, Unit::Count));
    store.writeValue(kHead, "savedbonuswins", formatStored(record.saved->bonusWins, Unit::Count));
    store.writeValue(kHead, "savedgooseeggs", formatStored(record.saved->gooseEggs, Unit::Count));
    store.write(kHead, "abandoned", static_cast<double>(record.abandoned));
  }
  for (size_t i = 0; i < record.games.size(); ++i) {
    const RecallGame& g = record.games[i];
    const std::string s = gameSection(i);
    store.write(s, "number", static_cast<double>(g.number));
    store.write(s, "time", packTime(g.time));
    store.write(s, "theme", g.theme);
    store.write(s, "denom", static_cast<double>(g.denom));
    store.write(s, "bet", static_cast<double>(g.bet));
    store.write(s, "speed", g.speed);
    store.write(s, "spots", static_cast<double>(g.spots.size()));
    for (size_t k = 0; k < g.spots.size(); ++k) store.write(s, numbered("spot", k), g.spots[k]);
    writeBalls(store, s, g.balls);
    store.write(s, "hits", g.hits);
    store.write(s, "paid", static_cast<double>(g.paid));
    store.writeValue(s, "before", formatStored(g.before, Unit::Dollars));
    store.writeValue(s, "after", formatStored(g.after, Unit::Dollars));
    store.write(s, "bonus", g.triggered ? 1 : 0);
    store.write(s, "bonustotal", static_cast<double>(g.bonusTotal));
    store.write(s, "freegames", static_cast<double>(g.freeGames.size()));
    for (size_t k = 0; k < g.freeGames.size(); ++k) {
      const RecallFreeGame& f = g.freeGames[k];
      const std::string fs = freeSection(i, k);
      store.write(fs, "time", packTime(f.time));
      writeBalls(store, fs, f.balls);
      store.write(fs, "hits", f.hits);
      store.write(fs, "paid", static_cast<double>(f.paid));
    }
  }
}

}  // namespace vk
