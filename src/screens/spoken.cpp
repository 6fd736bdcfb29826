// Every word a listening player hears, in tables: what the focus says (each object's name in the
// words on its image, then how it stands now), why a press is refused, and what the game tells.
#include "screens/spoken.h"

#include <array>
#include <string_view>

#include "game/board.h"
#include "game/paytable.h"
#include "game/phase.h"
#include "game/round_counts.h"
#include "game/wager.h"
#include "presentation/theme.h"
#include "runtime/shown.h"
#include "screens/screens.h"
#include "state/keno_world.h"

namespace vk {
namespace {

using Words = std::string (*)(const GameState& g);

// "selected" when the setting holds the value.
std::string selected(const char* label, bool on) {
  return on ? std::string(label) + ", selected" : std::string(label);
}

// Each object by its name: the words on its image, or, for what shows a setting, those words
// with the setting as it stands.
const struct {
  std::string_view object;
  const char* label;
  Words words = nullptr;
} kSpoken[] = {
    {"Go", "PLAY KENO"},
    {"Info", "HELP"},
    {"Play", "STATS"},
    {"Recall", "RECALL"},
    {"Return", "RETURN"},
    {"Website", "WEBSITE"},
    {"De1", "", [](const GameState& g) { return selected("1\u00a2", g.denom == 1); }},
    {"De5", "", [](const GameState& g) { return selected("5\u00a2", g.denom == 5); }},
    {"De10", "", [](const GameState& g) { return selected("10\u00a2", g.denom == 10); }},
    {"De25", "", [](const GameState& g) { return selected("25\u00a2", g.denom == 25); }},
    {"Classic", "",
     [](const GameState& g) { return selected("CLASSIC", themeOf(g).setting == 1); }},
    {"Horror", "", [](const GameState& g) { return selected("HORROR", themeOf(g).setting == 2); }},
    {"Music", "",
     [](const GameState& g) -> std::string { return g.music == 2 ? "MUSIC OFF" : "MUSIC ON"; }},
    {"HomeButton", "HOME"},
    {"BetOne", "BET ONE"},
    {"BetMax", "BET MAX"},
    {"Erase", "ERASE"},
    {"QuickPick", "QUICK PICK"},
    {"StartRoll", "START"},
    {"SpeedPick", "",
     [](const GameState& g) -> std::string {
       return g.speedpick == 3 ? "SPEED FAST" : g.speedpick == 2 ? "SPEED MED" : "SPEED SLOW";
     }},
    {"OpenButtonLong", "",
     [](const GameState& g) {
       return "CREDIT " +
              (g.showcredits == 1 ? showNumber(g.credits) : "$" + showDollars(g.credit));
     }},
    {"MessageBox", "PRESS TO CLOSE"},
    {"YesButton", "RATE VELMORA KENO: YES"},
    {"NoButton", "RATE VELMORA KENO: NO"},
    {"Older", "OLDER"},
    {"Newer", "NEWER"},
    {"Replay", "REPLAY"},
};

constexpr const char* kCellStates[] = {"", ", marked", ", hit", ", drawn"};

// "1 credit", "4 credits", "0 hits".
std::string count(std::int64_t n, const char* one, const char* many) {
  return showNumber(n) + " " + (n == 1 ? one : many);
}
std::string credits(std::int64_t n) { return count(n, "credit", "credits"); }

// The balance as the game shows it: in credits at the denomination in play, or in dollars once
// the CREDIT field shows dollars (and off the game screen, which has no denomination in play).
std::string balance(const GameState& g) {
  if (g.showcredits == 1 && g.denom2 > 0)
    return "balance " + credits(creditsOf(g.credit, g.denom2));
  return "balance $" + showDollars(g.credit);
}
std::string perCredit(std::int64_t cents) { return showNumber(cents) + "\u00a2 a credit"; }

// The spots marked, in order: "3 spots: 1, 2, 3".
std::string spots(const GameState& g) {
  std::string list;
  for (int k = 1; k <= 80; ++k)
    if (const int c = g.n[static_cast<size_t>(k)]; c == Marked || c == Hit)
      list += (list.empty() ? "" : ", ") + std::to_string(k);
  return list.empty() ? "no spot marked" : count(g.numberspicked, "spot", "spots") + ": " + list;
}

std::string result(const GameState& g) {
  return count(g.hit, "hit", "hits") + ", paid " + credits(g.paid);
}

static_assert(kBonusGames == 12, "the bonus's words name twelve free games");

// What each piece of news says, and whether it answers the player (said at once) or tells what
// the game does by itself (paced). A ball is an item of the draw's run; the free games' balls go
// too fast to be said one by one, so a free game says only its result.
struct NewsWords {
  News news;
  Voice::Pace pace;
  std::string (*words)(const GameState& g);
};
using P = Voice::Pace;
const std::array<NewsWords, 10> kNews{{
    {News::Ball, P::News, nullptr},  // the draw's run: sayNews
    {News::GamePaid, P::News, [](const GameState& g) { return result(g) + ", " + balance(g); }},
    {News::BonusStarts, P::News,
     [](const GameState&) -> std::string {
       return "free play bonus: twelve free games at double pay";
     }},
    {News::FreeGamePaid, P::News,
     [](const GameState& g) {
       return "free game " + showNumber(g.spins) + " of " + std::to_string(kBonusGames) + ": " +
              result(g);
     }},
    {News::BonusCredited, P::News,
     [](const GameState& g) { return "bonus total " + credits(g.bonuspaid) + ", " + balance(g); }},
    {News::BetChanged, P::Reply,
     [](const GameState& g) { return "bet " + credits(g.bet) + " at " + perCredit(g.denom2); }},
    {News::TopUp, P::Reply,
     [](const GameState& g) {
       return "Miss Velmora adds $" + showDollars(kTopUp) + ": " + balance(g);
     }},
    {News::DenomChanged, P::Reply, [](const GameState& g) { return perCredit(g.denom); }},
    {News::QuickPicked, P::Reply, [](const GameState& g) { return "quick pick, " + spots(g); }},
    {News::BoardFull, P::Reply,
     [](const GameState&) -> std::string {
       return "ten spots are marked, the most: press a marked spot to take it off";
     }},
}};

// Why a control refuses a press: first what the phase of the round holds back, then what the
// control needs (a bet, three spots, room to raise the bet).
const struct {
  Phase phase;
  const char* words;
} kWaits[] = {
    {Phase::QuickPicking, "wait for the quick pick"},
    {Phase::Drawing, "wait for the draw to end"},
    {Phase::Bonus, "wait for the free play bonus to end"},
};
bool afterGame(const GameState&, Phase p) { return p == Phase::AfterGame; }
bool noBet(const GameState& g, Phase) { return g.bet == 0; }
bool noSpot(const GameState& g, Phase) { return g.numberspicked == 0; }
bool fewSpots(const GameState& g, Phase) { return g.numberspicked < Paytable::kMinSpots; }
bool betAtMost(const GameState& g, Phase) { return g.bet == kMaxBet; }
static_assert(Paytable::kMinSpots == 3 && kMaxBet == 10,
              "the refusals name three spots, 10 credits");
constexpr const char* kBetFirst = "bet first: B for BET ONE, M for BET MAX";
constexpr const char* kBetAgain =
    "bet again with B or M to change the spots, or press Space to play them again";
constexpr const char* kAtMost = "the bet is at its most, 10 credits";
const struct {
  std::string_view object;  // a name, or the start of the cells' names
  bool (*refuses)(const GameState& g, Phase phase);
  const char* words;
} kRefusals[] = {
    {"Normal", afterGame, kBetAgain},
    {"Erase", afterGame, kBetAgain},
    {"QuickPick", afterGame, kBetAgain},
    {"Normal", noBet, kBetFirst},
    {"Erase", noBet, kBetFirst},
    {"QuickPick", noBet, kBetFirst},
    {"StartRoll", noBet, kBetFirst},
    {"Erase", noSpot, "no spot is marked"},
    {"QuickPick", fewSpots, "mark at least three spots: QUICK PICK then chooses as many"},
    {"StartRoll", fewSpots, "mark at least three spots"},
    {"BetOne", betAtMost, kAtMost},
    {"BetMax", betAtMost, kAtMost},
};

}  // namespace

std::string spokenFocus(World& world, const Object& focused) {
  const GameState& g = static_cast<KenoWorld&>(world).state();
  std::string words;
  if (const auto* cell = dynamic_cast<const Cell*>(&focused)) {
    const auto shown = static_cast<size_t>(g.n[static_cast<size_t>(cell->number())] & 3);
    words = std::to_string(cell->number()) + kCellStates[shown];
  } else {
    const std::string name = focused.name();
    for (const auto& s : kSpoken)
      if (s.object == name) words = s.words ? s.words(g) : s.label;
    // The free games of a recalled bonus: "FreeGame3" is "FREE GAME 3".
    if (words.empty() && name.rfind("FreeGame", 0) == 0) words = "FREE GAME " + name.substr(8);
    if (words.empty()) words = name;
  }
  if (!focused.acceptsPress()) words += ", unavailable";
  return words;
}

std::string spokenRefusal(World& world, const Object& refusing) {
  const auto& w = static_cast<const KenoWorld&>(world);
  const GameState& g = w.state();
  if (w.screen() == ClassicRoom) {
    const Phase phase = phaseOf(w);
    for (const auto& wait : kWaits)
      if (wait.phase == phase) return wait.words;
    const std::string name = refusing.name();
    for (const auto& r : kRefusals)
      if (name.rfind(r.object, 0) == 0 && r.refuses(g, phase)) return r.words;
  }
  return "unavailable";
}

void sayNews(KenoWorld& world, News news) {
  const GameState& g = world.state();
  if (news == News::Ball) {
    if (g.bonusauto() != 1)
      world.voice().sayItem("ball", "balls", static_cast<int>(g.marked),
                            std::to_string(g.last) + (g.tempsound == 1 ? " a hit" : ""));
    return;
  }
  for (const NewsWords& n : kNews)
    if (n.news == news && n.words) world.say(n.words(g), n.pace);
}

std::string spokenBalance(const KenoWorld& world) {
  const GameState& g = world.state();
  if (world.screen() != ClassicRoom) return balance(g);
  return balance(g) + " at " + perCredit(g.denom2) + ", bet " + credits(g.bet) + ", " + spots(g);
}

std::string spokenScreenStart(const KenoWorld& world) {
  const GameState& g = world.state();
  if (world.screen() != ClassicRoom) return {};
  return balance(g) + " at " + perCredit(g.denom2) + ", no bet yet";
}

bool readsScreen(int screen) { return screen == HelpRoom || screen == StatsRoom; }

}  // namespace vk
