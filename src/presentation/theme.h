// The theme table: one row per theme, holding everything the theme changes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "presentation/catalogue.h"
#include "runtime/platform.h"
#include "state/game_state.h"

namespace vk {

// The three curtains of the bonus; each has a left and a right half.
enum class CurtainKind { Activated, Lose, Win };

// The objects a theme adds, and where; the screens that own them create them.
enum class Decoration { Candles, Spider, Monster };
struct Placement {
  Decoration what;
  double x, y;
};

struct Theme {
  std::int64_t setting;  // its value of GameState::theme; its button shows frame 1 while chosen
  const char* name;      // as the game recall prints it
  Sprite gameBackground;
  Sprite statsBackground;
  Sprite payoutBox;
  std::span<const Placement> gameDecorations;     // placed at the game screen's start
  std::span<const Placement> bonusDecorations;    // shown while the bonus runs
  std::array<std::array<Sprite, 2>, 3> curtains;  // by CurtainKind: the left half, the right half
  Sprite crown;                                   // the markers of a settled game
  Sprite litRow;                                  // the bar under the paytable's lit row
  Sound losing;                                   // a lost game, ordinary or bonus
  Sound track;                                    // the music
  Color legend;          // "LAST" / "NUMBER" and the bonus counters on the game screen
  Color bonusLettering;  // the free games' name and running total on the game screen
  Color bonusTotal;      // the bonus-won curtain's total
  Sprite bonusBanner;    // the header's banner while the free games run
  Sprite recallBackground;
  // The frame set of the images drawn in each theme's look: the recall's trays, a won game's
  // banner and the jackpot's screen, the ball just drawn, the welcome box, RETURN.
  int frameSet;
};

inline constexpr std::int64_t kClassicTheme = 1;
inline constexpr std::int64_t kHorrorTheme = 2;

// The row of the chosen theme. Start-up keeps the setting at 1 or 2; any other value reads as
// Classic.
const Theme& themeOf(std::int64_t setting);
inline const Theme& themeOf(const GameState& g) { return themeOf(g.theme); }
// Whether a stored value names a theme.
bool isTheme(std::int64_t setting);

}  // namespace vk
