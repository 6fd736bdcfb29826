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

}  // namespace vk
