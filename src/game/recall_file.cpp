// The recall record's file form: recall.ini's sections and packed times, read, written, checked.
#include <algorithm>
#include <charconv>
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

// A moment as one number, 20261224040852, readable in the file.
std::int64_t packTime(const WallTime& t) {
  return ((((t.year * 100LL + t.month) * 100 + t.day) * 100 + t.hour) * 100 + t.minute) * 100 +
         t.second;
}

std::optional<WallTime> unpackTime(std::int64_t n) {
  if (n < 0 || n >= 100'000'000'000'000) return std::nullopt;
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

// A whole number's text: its digits, exact at every size the record keeps; or, as a record
// written before the digits were kept put its numbers (1e+06), a floating-point form that is
// exact. Nothing for anything else.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  if (auto [ptr, ec] = std::from_chars(text.data(), end, v); ec == std::errc() && ptr == end)
    return v;
  double d = 0;
  constexpr double kExact = 9007199254740992.0;  // 2^53: beyond it a double skips whole numbers
  if (!IniStore::parseNumber(text, d) || d != std::floor(d) || !(std::fabs(d) <= kExact))
    return std::nullopt;
  return static_cast<std::int64_t>(d);
}

void put(IniStore& store, std::string_view section, std::string_view key, std::int64_t v) {
  store.writeValue(section, key, std::to_string(v));
}

// Reads whole numbers; any value missing, fractional or out of its range fails the whole record.
class Reader {
 public:
  explicit Reader(const IniStore& store) : store_(store) {}
  bool ok() const { return ok_; }
  std::int64_t whole(const std::string& section, const std::string& key, std::int64_t lo,
                     std::int64_t hi) {
    const std::optional<std::string_view> text = store_.value(section, key);
    const std::optional<std::int64_t> v = text ? wholeNumber(*text) : std::nullopt;
    if (!v || *v < lo || *v > hi) {
      ok_ = false;
      return lo;
    }
    return *v;
  }
  Cents dollars(const std::string& section, const std::string& key) {
    return exact(section, key, 2);
  }
  // A count of the save file's, exact at every size it keeps (a double is not beyond 2^53).
  std::int64_t count(const std::string& section, const std::string& key) {
    return exact(section, key, 0);
  }
  WallTime time(const std::string& section) {
    const std::optional<WallTime> t = unpackTime(whole(section, "time", 0, kLatest));
    if (!t) ok_ = false;
    return t.value_or(WallTime{});
  }
  void balls(const std::string& section, std::array<int, kBallsPerGame>& out,
             int drawn = kBallsPerGame) {
    for (size_t b = 0; b < static_cast<size_t>(drawn); ++b)
      out[b] = static_cast<int>(whole(section, numbered("ball", b), 1, 80));
  }
  // A key that records written before it lack: 0 when missing.
  std::int64_t optional(const std::string& section, const std::string& key, std::int64_t hi) {
    return store_.value(section, key) ? whole(section, key, 0, hi) : 0;
  }

 private:
  std::int64_t exact(const std::string& section, const std::string& key, int decimals) {
    const std::optional<std::string_view> text = store_.value(section, key);
    const std::optional<std::int64_t> v =
        text ? parseScaled(*text, decimals, kStoredLimit) : std::nullopt;
    if (!v || *v < 0) ok_ = false;
    return v.value_or(0);
  }
  static constexpr std::int64_t kLatest = 99'999'999'999'999;
  const IniStore& store_;
  bool ok_ = true;
};

void writeBalls(IniStore& store, const std::string& section,
                const std::array<int, kBallsPerGame>& balls, int drawn = kBallsPerGame) {
  for (size_t b = 0; b < static_cast<size_t>(drawn); ++b)
    put(store, section, numbered("ball", b), balls[b]);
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
  if (g.number < (g.left ? 0 : 1) || !isTheme(g.theme) || !validDenom(g.denom) || g.bet < 1 ||
      g.bet > 10 || g.speed < 1 || g.speed > 3 || n < Paytable::kMinSpots ||
      n > Paytable::kMaxSpots)
    return false;
  if (!std::is_sorted(g.spots.begin(), g.spots.end()) || !distinct(g.spots) ||
      g.spots.front() < 1 || g.spots.back() > 80)
    return false;
  auto drawOk = [&](const std::array<int, kBallsPerGame>& balls, int hits, std::int64_t paid,
                    bool free) {
    return distinct({balls.begin(), balls.end()}) && hits == hitsOf(g, balls) &&
           paid == Paytable::payout(n, hits, g.bet, free);
  };
  if (g.left) {
    // Balls out so far, distinct; the stake taken, nothing paid, no bonus.
    if (g.drawnBalls < 0 || g.drawnBalls > kBallsPerGame || g.before < g.stake() || g.paid != 0 ||
        g.after != g.before - g.stake() || g.triggered || !g.freeGames.empty() ||
        g.bonusTotal != kNotCredited)
      return false;
    const auto out = g.balls.begin() + g.drawnBalls;
    return distinct({g.balls.begin(), out}) &&
           std::all_of(out, g.balls.end(), [](int b) { return b == 0; }) &&
           g.hits == hitsOf(g, g.balls);
  }
  if (g.drawnBalls != kBallsPerGame || !drawOk(g.balls, g.hits, g.paid, false)) return false;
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
  // A key or a section given twice is not the game's writing: which of them is the record?
  if (store.repeats()) return std::nullopt;
  if (r.whole(kHead, "version", kVersion, kVersion) != kVersion) return std::nullopt;
  record.next = r.whole(kHead, "next", 1, kStoredLimit + 1);
  const auto count = static_cast<size_t>(r.whole(kHead, "games", 0, kRecallKept));
  // Nor is a game or a free game beyond the header's count.
  if (store.hasSection(gameSection(count))) return std::nullopt;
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
    g.left = r.optional(s, "left", 1) == 1;
    g.number = r.whole(s, "number", g.left ? 0 : 1, record.next - 1);
    g.time = r.time(s);
    g.theme = static_cast<int>(r.whole(s, "theme", 1, 2));
    g.denom = r.whole(s, "denom", 1, 25);
    g.bet = r.whole(s, "bet", 1, 10);
    g.speed = static_cast<int>(r.whole(s, "speed", 1, 3));
    const auto spots = static_cast<size_t>(r.whole(s, "spots", 3, 10));
    for (size_t k = 0; k < spots; ++k)
      g.spots.push_back(static_cast<int>(r.whole(s, numbered("spot", k), 1, 80)));
    if (g.left) g.drawnBalls = static_cast<int>(r.whole(s, "drawn", 0, kBallsPerGame));
    r.balls(s, g.balls, g.drawnBalls);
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
    if (store.hasSection(freeSection(i, free))) return std::nullopt;
    if (!r.ok() || !consistent(g)) return std::nullopt;
    // Numbers only grow, but for games played with the count at its limit; a left round carries
    // the number of the game before it.
    if (!record.games.empty() && g.number <= record.games.back().number &&
        !(g.number == record.games.back().number && (g.left || g.number == kStoredLimit)))
      return std::nullopt;
    record.games.push_back(std::move(g));
  }
  if (!r.ok()) return std::nullopt;
  return record;
}

void writeRecall(IniStore& store, const Recall& record) {
  store.clear();
  put(store, kHead, "version", kVersion);
  put(store, kHead, "next", record.next);
  put(store, kHead, "games", static_cast<std::int64_t>(record.games.size()));
  if (record.saved) {
    store.writeValue(kHead, "savedgames", formatStored(record.saved->games, Unit::Count));
    store.writeValue(kHead, "savedbonuswins", formatStored(record.saved->bonusWins, Unit::Count));
    store.writeValue(kHead, "savedgooseeggs", formatStored(record.saved->gooseEggs, Unit::Count));
    put(store, kHead, "abandoned", record.abandoned);
  }
  for (size_t i = 0; i < record.games.size(); ++i) {
    const RecallGame& g = record.games[i];
    const std::string s = gameSection(i);
    put(store, s, "number", g.number);
    put(store, s, "time", packTime(g.time));
    put(store, s, "theme", g.theme);
    put(store, s, "denom", g.denom);
    put(store, s, "bet", g.bet);
    put(store, s, "speed", g.speed);
    put(store, s, "spots", static_cast<std::int64_t>(g.spots.size()));
    for (size_t k = 0; k < g.spots.size(); ++k) put(store, s, numbered("spot", k), g.spots[k]);
    if (g.left) {
      put(store, s, "left", 1);
      put(store, s, "drawn", g.drawnBalls);
    }
    writeBalls(store, s, g.balls, g.drawnBalls);
    put(store, s, "hits", g.hits);
    put(store, s, "paid", g.paid);
    store.writeValue(s, "before", formatStored(g.before, Unit::Dollars));
    store.writeValue(s, "after", formatStored(g.after, Unit::Dollars));
    put(store, s, "bonus", g.triggered ? 1 : 0);
    put(store, s, "bonustotal", g.bonusTotal);
    put(store, s, "freegames", static_cast<std::int64_t>(g.freeGames.size()));
    for (size_t k = 0; k < g.freeGames.size(); ++k) {
      const RecallFreeGame& f = g.freeGames[k];
      const std::string fs = freeSection(i, k);
      put(store, fs, "time", packTime(f.time));
      writeBalls(store, fs, f.balls);
      put(store, fs, "hits", f.hits);
      put(store, fs, "paid", f.paid);
    }
  }
}

}  // namespace vk
