// What the focus says: each object's name in the words on its image, then how it stands now.
#include "screens/spoken.h"

#include <string_view>

#include "game/board.h"
#include "presentation/theme.h"
#include "runtime/shown.h"
#include "state/keno_world.h"

namespace vk {
namespace {

using Words = std::string (*)(const GameState& g);

// "selected" when the setting holds the value.
std::string selected(const char* label, bool on) {
  return on ? std::string(label) + ", selected" : std::string(label);
}

const struct {
  std::string_view object;
  Words words;
} kSpoken[] = {
    {"Go", [](const GameState&) -> std::string { return "PLAY KENO"; }},
    {"Info", [](const GameState&) -> std::string { return "HELP"; }},
    {"Play", [](const GameState&) -> std::string { return "STATS"; }},
    {"Recall", [](const GameState&) -> std::string { return "RECALL"; }},
    {"Return", [](const GameState&) -> std::string { return "RETURN"; }},
    {"Website", [](const GameState&) -> std::string { return "WEBSITE"; }},
    {"De1", [](const GameState& g) { return selected("1\u00a2", g.denom == 1); }},
    {"De5", [](const GameState& g) { return selected("5\u00a2", g.denom == 5); }},
    {"De10", [](const GameState& g) { return selected("10\u00a2", g.denom == 10); }},
    {"De25", [](const GameState& g) { return selected("25\u00a2", g.denom == 25); }},
    {"Classic", [](const GameState& g) { return selected("CLASSIC", themeOf(g).setting == 1); }},
    {"Horror", [](const GameState& g) { return selected("HORROR", themeOf(g).setting == 2); }},
    {"Music",
     [](const GameState& g) -> std::string { return g.music == 2 ? "MUSIC OFF" : "MUSIC ON"; }},
    {"HomeButton", [](const GameState&) -> std::string { return "HOME"; }},
    {"BetOne", [](const GameState&) -> std::string { return "BET ONE"; }},
    {"BetMax", [](const GameState&) -> std::string { return "BET MAX"; }},
    {"Erase", [](const GameState&) -> std::string { return "ERASE"; }},
    {"QuickPick", [](const GameState&) -> std::string { return "QUICK PICK"; }},
    {"StartRoll", [](const GameState&) -> std::string { return "START"; }},
    {"SpeedPick",
     [](const GameState& g) -> std::string {
       return g.speedpick == 3 ? "SPEED FAST" : g.speedpick == 2 ? "SPEED MED" : "SPEED SLOW";
     }},
    {"OpenButtonLong",
     [](const GameState& g) {
       return "CREDIT " +
              (g.showcredits == 1 ? showNumber(g.credits) : "$" + showDollars(g.credit));
     }},
    {"MessageBox", [](const GameState&) -> std::string { return "PRESS TO CLOSE"; }},
    {"YesButton", [](const GameState&) -> std::string { return "RATE VELMORA KENO: YES"; }},
    {"NoButton", [](const GameState&) -> std::string { return "RATE VELMORA KENO: NO"; }},
    {"Older", [](const GameState&) -> std::string { return "OLDER"; }},
    {"Newer", [](const GameState&) -> std::string { return "NEWER"; }},
    {"Replay", [](const GameState&) -> std::string { return "REPLAY"; }},
};

constexpr const char* kCellStates[] = {"", ", marked", ", hit", ", drawn"};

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
      if (s.object == name) words = s.words(g);
    // The free games of a recalled bonus: "FreeGame3" is "FREE GAME 3".
    if (words.empty() && name.rfind("FreeGame", 0) == 0) words = "FREE GAME " + name.substr(8);
    if (words.empty()) words = name;
  }
  if (!focused.acceptsPress()) words += ", unavailable";
  return words;
}

}  // namespace vk
