// The theme table: Classic and Horror.
#include "presentation/theme.h"

#include "presentation/palette.h"

namespace vk {
namespace {

constexpr std::array<Placement, 3> kHorrorGame{{
    {Decoration::Candles, 0, 0},
    {Decoration::Candles, 200, 0},
    {Decoration::Spider, 545, 90},
}};
constexpr std::array<Placement, 1> kHorrorBonus{{{Decoration::Monster, 135, 395}}};

constexpr std::array<Theme, 2> kThemes{{
    {kClassicTheme,
     "Classic",
     sGameClassic,
     sStatsClassic,
     sPayoutBox,
     {},
     {},
     {{{sBAL, sBAR}, {sBLL, sBLR}, {sBWL, sBWR}}},
     sCrown,
     sPaytableLit,
     Lose,
     BackgroundMusic1,
     palette::kRed,
     sRecallClassic,
     0},
    {kHorrorTheme,
     "Horror",
     sGameHorror,
     sStatsHorror,
     sPayoutBoxHorror,
     kHorrorGame,
     kHorrorBonus,
     {{{sBALhorror, sBARhorror}, {sBLLhorror, sBLRhorror}, {sBWLhorror, sBWRhorror}}},
     sAlien,
     sPaytableLitHorror,
     Ghostly,
     BackgroundMusic2,
     palette::kSilver,
     sRecallHorror,
     1},
}};

}  // namespace

const Theme& themeOf(std::int64_t setting) { return kThemes[setting == kHorrorTheme ? 1 : 0]; }

bool isTheme(std::int64_t setting) {
  for (const Theme& t : kThemes)
    if (t.setting == setting) return true;
  return false;
}

}  // namespace vk
