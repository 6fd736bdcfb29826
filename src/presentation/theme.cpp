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
    {
        .setting = kClassicTheme,
        .name = "Classic",
        .gameBackground = sGameClassic,
        .statsBackground = sStatsClassic,
        .payoutBox = sPayoutBox,
        .gameDecorations = {},
        .bonusDecorations = {},
        .curtains = {{{sBAL, sBAR}, {sBLL, sBLR}, {sBWL, sBWR}}},
        .crown = sCrown,
        .litRow = sPaytableLit,
        .losing = Lose,
        .track = BackgroundMusic1,
        .legend = palette::kRed,
        .bonusLettering = palette::kGold,
        .bonusTotal = palette::kPaleGreen,
        .bonusBanner = sBonusText,
        .recallBackground = sRecallClassic,
        .frameSet = 0,
    },
    {
        .setting = kHorrorTheme,
        .name = "Horror",
        .gameBackground = sGameHorror,
        .statsBackground = sStatsHorror,
        .payoutBox = sPayoutBoxHorror,
        .gameDecorations = kHorrorGame,
        .bonusDecorations = kHorrorBonus,
        .curtains =
            {{{sBALhorror, sBARhorror}, {sBLLhorror, sBLRhorror}, {sBWLhorror, sBWRhorror}}},
        .crown = sAlien,
        .litRow = sPaytableLitHorror,
        .losing = Ghostly,
        .track = BackgroundMusic2,
        .legend = palette::kSilver,
        .bonusLettering = palette::kEmber,
        .bonusTotal = palette::kEmber,
        .bonusBanner = sBonusTextHorror,
        .recallBackground = sRecallHorror,
        .frameSet = 1,
    },
}};

}  // namespace

const Theme& themeOf(std::int64_t setting) { return kThemes[setting == kHorrorTheme ? 1 : 0]; }

bool isTheme(std::int64_t setting) {
  for (const Theme& t : kThemes)
    if (t.setting == setting) return true;
  return false;
}

}  // namespace vk
