// The asset catalogue: every sprite, sound and font the game uses, by name.
#pragma once

#include "runtime/assets.h"

namespace vk {

// Sprites, in the order of the catalogue table.
enum Sprite : int {
  sTitleBackground,
  sGameClassic,
  sGameHorror,
  sStatsClassic,
  sStatsHorror,
  sHelpBackground,
  sCell,
  sErase,
  sBetOne,
  sBetMax,
  sOpenButtonLong,
  sStartRoll,
  sSpeedPick,
  sQuickPick,
  sHomeButton,
  sCrown,
  sAlien,
  sPayoutBox,
  sPayoutBoxHorror,
  sCandles,
  sSpider,
  sMonster,
  sBAL,
  sBAR,
  sBLL,
  sBLR,
  sBWL,
  sBWR,
  sBALhorror,
  sBARhorror,
  sBLLhorror,
  sBLRhorror,
  sBWLhorror,
  sBWRhorror,
  sBonusText,
  sDe1,
  sDe5,
  sDe10,
  sDe25,
  sWebsite,
  sInfo,
  sPlay,
  sGo,
  sReturn,
  sClassic,
  sHorror,
  sMusic,
  sMessageBox,
  sMessageBox2,
  sYesButton,
  sNoButton,
  sRecall,
  sRecallClassic,
  sRecallHorror,
  sRecallTrays,
  sMiniCell,
  sMiniBall,
  sPayMark,
  sFreePick,
  sOlder,
  sNewer,
  sReplay,
  sRateBackdrop,
  sPaytableLit,
  sPaytableLitHorror,
  sWinGlowH,
  sWinGlowV,
  sWinSpark,
  sPaidFlash,
  sWinBanner,
  sFocus,
  kSpriteCount
};

enum Sound : int {
  MenuSelect,
  Ding,
  Dong,
  Win,
  WinJackpot,
  Lose,
  Ghostly,
  DoorCreak,
  DoorClose,
  BackgroundMusic1,
  BackgroundMusic2,
  kSoundCount
};

// The game's fonts, by what they set; each is its row of the font table.
enum class Font : int {
  Body,         // body text and small values
  Title,        // titles and large values
  Label,        // labels, the bonus hint, the version history
  BoardNumber,  // the numbers on the cells
  BonusTotal,   // the big bonus total
};

const Catalogue& catalogue();

}  // namespace vk
