// Save keys table, write points, start-up and the state dump.
#include "state/save_file.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/ini_store.h"
#include "state/keno_world.h"

namespace vk {
namespace {

using G = GameState;
constexpr Unit C = Unit::Count;
constexpr Unit D = Unit::Dollars;

const std::array<Field, 34> kSaveKeys{{
    {"prefs", "denom", &G::denom, C, Part::Settings},
    {"prefs", "music", &G::music, C, Part::Settings},
    {"prefs", "theme", &G::theme, C, Part::Settings},
    {"prefs", "speedpick", &G::speedpick, C, Part::Settings},
    {"prefs", "firstlaunch", &G::firstlaunch, C, Part::Settings},
    {"fakemoney", "credit", &G::credit, D, Part::Wallet},
    {"fakemoney", "overall", &G::overall, D, Part::Statistics},
    {"fakemoney", "wins", &G::wins, C, Part::Statistics},
    {"fakemoney", "losses", &G::losses, C, Part::Statistics},
    {"fakemoney", "bonuses", &G::bonuses, C, Part::Statistics},
    {"fakemoney", "bonuscredits", &G::bonuscredits, D, Part::Statistics},
    {"fakemoney", "bonuswins", &G::bonuswins, C, Part::Statistics},
    {"fakemoney", "gooseeggs", &G::gooseeggs, C, Part::Statistics},
    {"fakemoney", "bestwin", &G::bestwin, D, Part::Statistics},
    {"fakemoney", "zerohits", &G::zerohits, C, Part::Statistics},
    {"stats", "ball3", &G::ball3, D, Part::Statistics},
    {"stats", "ball4", &G::ball4, D, Part::Statistics},
    {"stats", "ball5", &G::ball5, D, Part::Statistics},
    {"stats", "ball6", &G::ball6, D, Part::Statistics},
    {"stats", "ball7", &G::ball7, D, Part::Statistics},
    {"stats", "ball8", &G::ball8, D, Part::Statistics},
    {"stats", "ball9", &G::ball9, D, Part::Statistics},
    {"stats", "ball10", &G::ball10, D, Part::Statistics},
    {"stats", "ball10games", &G::ball10games, C, Part::Statistics},
    {"stats", "ball10bonuses", &G::ball10bonuses, C, Part::Statistics},
    {"stats", "ball10bonusmoney", &G::ball10bonusmoney, D, Part::Statistics},
    {"stats", "ball10h0", &G::ball10h0, C, Part::Statistics},
    {"stats", "ball10h4", &G::ball10h4, C, Part::Statistics},
    {"stats", "ball10h5", &G::ball10h5, C, Part::Statistics},
    {"stats", "ball10h6", &G::ball10h6, C, Part::Statistics},
    {"stats", "ball10h7", &G::ball10h7, C, Part::Statistics},
    {"stats", "ball10h8", &G::ball10h8, C, Part::Statistics},
    {"stats", "ball10h9", &G::ball10h9, C, Part::Statistics},
    {"stats", "ball10h10", &G::ball10h10, C, Part::Statistics},
}};

const std::array<Field, 22> kUnsaved{{
    {nullptr, "denom2", &G::denom2, D},
    {nullptr, "credits", &G::credits, C},
    {nullptr, "showcredits", &G::showcredits, C},
    {nullptr, "session", &G::session, D},
    {nullptr, "numberspicked", &G::numberspicked, C},
    {nullptr, "marked", &G::marked, C},
    {nullptr, "last", &G::last, C},
    {nullptr, "hit", &G::hit, C},
    {nullptr, "same", &G::same, C},
    {nullptr, "tempsound", &G::tempsound, C},
    {nullptr, "shuffleup", &G::shuffleup, C},
    {nullptr, "bet", &G::bet, C},
    {nullptr, "paid", &G::paid, C},
    {nullptr, "gameover", nullptr, C, Part::Round, [](const G& g) { return g.gameover(); }},
    {nullptr, "ispicking", nullptr, C, Part::Round, [](const G& g) { return g.ispicking(); }},
    {nullptr, "runthru", nullptr, C, Part::Round, [](const G& g) { return g.runthru(); }},
    {nullptr, "bonusauto", nullptr, C, Part::Round, [](const G& g) { return g.bonusauto(); }},
    {nullptr, "spins", &G::spins, C},
    {nullptr, "bonuspaid", &G::bonuspaid, C},
    {nullptr, "bigbonus", nullptr, C, Part::Round, [](const G& g) { return g.bigbonus(); }},
    {nullptr, "hit2", &G::hit2, C},
    {nullptr, "paid2", &G::paid2, C},
}};

using S = Statistics;
constexpr std::array<Cents S::*, 8> kSpotNets{&G::ball3, &G::ball4, &G::ball5, &G::ball6,
                                              &G::ball7, &G::ball8, &G::ball9, &G::ball10};
constexpr std::array<std::int64_t S::*, 7> kTenSpotHits{&G::ball10h4, &G::ball10h5, &G::ball10h6,
                                                        &G::ball10h7, &G::ball10h8, &G::ball10h9,
                                                        &G::ball10h10};

// Every write point of the game and the keys it saves, in the order it writes them: its own
// keys, then, for a game's result, the net of its spot count and, on ten spots, the ten-spot
// keys. The part each key belongs to stands in kSaveKeys.
struct WriteRow {
  WritePoint point;
  std::array<FieldPtr, 4> keys;  // nullptr: no more
  bool spotNet;
  std::array<FieldPtr, 8> tenSpots;
};
// clang-format off
const std::array<WriteRow, kWritePoints> kWriteRows{{
    {WritePoint::Denomination,  {&G::denom},                                           false, {}},
    {WritePoint::Music,         {&G::music},                                           false, {}},
    {WritePoint::Theme,         {&G::theme},                                           false, {}},
    {WritePoint::Speed,         {&G::speedpick},                                       false, {}},
    {WritePoint::Launch,        {&G::firstlaunch},                                     false, {}},
    {WritePoint::WelcomeGift,   {&G::firstlaunch, &G::credit},                         false, {}},
    {WritePoint::Stake,         {&G::credit},                                          false, {}},
    {WritePoint::GameWon,       {&G::credit, &G::wins, &G::bestwin, &G::overall},      true,
     {&G::ball10games, &G::ball10h4, &G::ball10h5, &G::ball10h6, &G::ball10h7, &G::ball10h8,
      &G::ball10h9, &G::ball10h10}},
    {WritePoint::GameLost,      {&G::losses, &G::overall, &G::zerohits},               true,
     {&G::ball10h0, &G::ball10games}},
    {WritePoint::BonusBegins,   {&G::bonuses, &G::ball10bonuses},                      false, {}},
    {WritePoint::FreeGameWon,   {&G::bonuscredits, &G::bonuswins, &G::bestwin, &G::overall}, true,
     {&G::ball10bonusmoney}},
    {WritePoint::GooseEgg,      {&G::gooseeggs},                                       false, {}},
    {WritePoint::BonusCredited, {&G::credit},                                          false, {}},
}};
// clang-format on

bool inPointOrder() {
  for (size_t p = 0; p < kWriteRows.size(); ++p)
    if (kWriteRows[p].point != static_cast<WritePoint>(p)) return false;
  return true;
}

// A setting's valid values; anything else is treated like a missing key, and its write point
// saves the repaired value.
struct SettingRule {
  FieldPtr member;
  std::array<int, 4> allowed;
  WritePoint point;
};
constexpr std::array<SettingRule, 4> kSettings{{
    {&G::denom, {1, 5, 10, 25}, WritePoint::Denomination},
    {&G::music, {1, 2, 0, 0}, WritePoint::Music},
    {&G::theme, {1, 2, 0, 0}, WritePoint::Theme},
    {&G::speedpick, {1, 2, 3, 0}, WritePoint::Speed},
}};

// The net results: the only saved fields that can fall below zero. Any other
// saved field read as negative comes from a damaged file and is treated like a
// missing key, so a balance or a count never starts below zero.
constexpr std::array<FieldPtr, 9> kNetFields{&G::overall, &G::ball3, &G::ball4,
                                             &G::ball5,   &G::ball6, &G::ball7,
                                             &G::ball8,   &G::ball9, &G::ball10};

// Lines of other tools and people are kept in the file up to this much; beyond it they would
// make every write point slow.
constexpr std::size_t kUnknownLimit = 1 << 20;

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool isSaveKey(std::string_view section, std::string_view key) {
  for (const Field& f : kSaveKeys)
    if (sameName(section, f.section) && sameName(key, f.name)) return true;
  return false;
}

bool mayBeNegative(FieldPtr member) {
  for (FieldPtr f : kNetFields)
    if (f == member) return true;
  return false;
}

}  // namespace

std::span<const Field> saveKeys() { return kSaveKeys; }
std::span<const Field> unsavedFields() { return kUnsaved; }

const Field& saveKey(FieldPtr member) {
  for (const Field& f : kSaveKeys)
    if (f.member == member) return f;
  throw std::logic_error("a field without a save key was saved");
}

FieldPtr spotNetKey(int spots) { return kSpotNets.at(static_cast<size_t>(spots - 3)); }
FieldPtr tenSpotHitsKey(int hits) { return kTenSpotHits.at(static_cast<size_t>(hits - 4)); }
Cents& spotNet(Statistics& g, int s) { return g.*kSpotNets.at(static_cast<size_t>(s - 3)); }
std::int64_t& tenSpotHits(Statistics& g, int h) {
  return g.*kTenSpotHits.at(static_cast<size_t>(h - 4));
}
std::int64_t tenSpotHits(const Statistics& g, int h) {
  return g.*kTenSpotHits.at(static_cast<size_t>(h - 4));
}

int decimalsOf(Unit unit) { return unit == Unit::Dollars ? 2 : 0; }

std::int64_t readStored(const IniStore& store, const Field& field) {
  const std::optional<std::string_view> text = store.value(field.section, field.name);
  if (!text) return 0;
  return parseScaled(*text, decimalsOf(field.unit), kStoredLimit).value_or(0);
}

std::string formatStored(std::int64_t value, Unit unit) {
  return formatScaled(value, decimalsOf(unit));
}

void capStored(KenoWorld& world) {
  GameState& g = world.state();
  for (const Field& f : kSaveKeys) {
    std::int64_t& v = g.*f.member;
    if (v >= -kStoredLimit && v <= kStoredLimit) continue;
    v = v > 0 ? kStoredLimit : -kStoredLimit;
    if (world.saidCapped) continue;
    world.saidCapped = true;
    std::fprintf(stderr,
                 "Velmora Keno: %s reached the largest amount the save file keeps (%s); it stays "
                 "there.\n",
                 f.name, formatStored(kStoredLimit, f.unit).c_str());
  }
}

void save(KenoWorld& world, std::span<const FieldPtr> fields) {
  capStored(world);
  IniStore store = world.openStore();
  auto put = [&](const Field& f) {
    store.writeValue(f.section, f.name, formatStored(world.state().*f.member, f.unit));
  };
  // The start-up's settings first, where a write of theirs at the launch would have put them.
  for (FieldPtr member : world.launchWrites) put(saveKey(member));
  world.launchWrites.clear();
  for (FieldPtr member : fields) put(saveKey(member));
  // Once a write has failed, the file lacks changes that no later write point
  // repeats (a count raised while the disk was full). From then on every write
  // carries every saved field, so the first one that succeeds brings the whole
  // file up to date and never mixes old and new values of related keys. A file removed or
  // replaced under the game lacks them just the same.
  if (world.saveFailures() > 0 || world.saveStore().changedElsewhere(store))
    for (const Field& f : kSaveKeys) put(f);
  world.closeStore(store);
}

std::vector<FieldPtr> writtenAt(WritePoint point, int spots) {
  if (!inPointOrder()) throw std::logic_error("the write points stand out of order");
  const WriteRow& row = kWriteRows.at(static_cast<size_t>(point));
  std::vector<FieldPtr> keys;
  for (FieldPtr k : row.keys)
    if (k) keys.push_back(k);
  if (row.spotNet) keys.push_back(spotNetKey(spots));
  if (spots == 10)
    for (FieldPtr k : row.tenSpots)
      if (k) keys.push_back(k);
  return keys;
}

void save(KenoWorld& world, WritePoint point, int spots) { save(world, writtenAt(point, spots)); }

bool startUp(KenoWorld& world) {
  GameState& g = world.state();
  world.saveStore().removeLeftovers();
  world.saveStore().limitUnknown(kUnknownLimit, isSaveKey);
  {
    const IniStore& store = world.saveStore().current();
    for (const Field& f : kSaveKeys) {
      const std::int64_t v = readStored(store, f);
      g.*f.member = v < 0 && !mayBeNegative(f.member) ? 0 : v;
    }
  }
  for (const SettingRule& rule : kSettings) {
    std::int64_t v = g.*rule.member;
    bool valid = false;
    for (int a : rule.allowed) valid = valid || (a != 0 && v == a);
    if (!valid) {
      g.*rule.member = 1;
      if (world.deferLaunchWrites)
        world.launchWrites.push_back(rule.member);
      else
        save(world, rule.point);
    }
  }
  g.bet = g.paid = g.hit = g.tempsound = g.marked = g.last = 0;  // the round starts Ready
  world.random().seed(world.fixedSeed ? *world.fixedSeed : clockSeed());
  if (g.firstlaunch > 0) {
    g.firstlaunch += 1;
    save(world, WritePoint::Launch);
    return g.firstlaunch == 5;
  }
  return false;
}

void writeLaunchSettings(KenoWorld& world) {
  if (!world.launchWrites.empty()) save(world, {});
}

std::string dumpState(const GameState& g) {
  std::string out;
  auto line = [&](const Field& f) {
    out += f.name;
    out += '=';
    out += formatStored(f.view ? f.view(g) : g.*f.member, f.unit);
    out += '\n';
  };
  for (const Field& f : kSaveKeys) line(f);
  for (const Field& f : unsavedFields()) line(f);
  auto array = [&](const char* name, const auto& arr) {
    for (size_t i = 1; i < arr.size(); ++i)
      out += std::string(name) + "[" + std::to_string(i) + "]=" + std::to_string(arr[i]) + "\n";
  };
  array("n", g.n);
  array("z", g.z);
  array("b", g.b);
  return out;
}

}  // namespace vk
