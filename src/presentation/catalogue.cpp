// The catalogue tables. Each sprite's file is assets/images/<name>.svg, its frames side by side.
#include "presentation/catalogue.h"

#include <array>

namespace vk {
namespace {

// name, frames, width, height, origin x, origin y
constexpr std::array<SpriteInfo, kSpriteCount> kSprites{{
    {"sTitleBackground", 1, 960, 640, 0, 0},
    {"sGameClassic", 1, 960, 640, 0, 0},
    {"sGameHorror", 1, 960, 640, 0, 0},
    {"sStatsClassic", 1, 960, 640, 0, 0},
    {"sStatsHorror", 1, 960, 640, 0, 0},
    {"sHelpBackground", 1, 960, 640, 0, 0},
    // A cell is centred on its board reference point.
    {"sCell", 4, 60, 46, 30, 23},
    {"sErase", 2, 110, 50, 0, 0},
    {"sBetOne", 2, 110, 50, 0, 0},
    {"sBetMax", 2, 110, 50, 0, 0},
    {"sOpenButtonLong", 1, 250, 40, 0, 0},
    {"sStartRoll", 4, 210, 50, 0, 0},
    {"sSpeedPick", 3, 110, 50, 0, 0},
    {"sQuickPick", 2, 120, 50, 0, 0},
    {"sHomeButton", 1, 90, 50, 0, 0},
    // The crown perches on the top-right corner of the cell whose reference point it is placed
    // at, above and beside the cell's number, which stays in full view.
    {"sCrown", 1, 26, 22, -14, 32},
    {"sAlien", 1, 26, 22, -14, 32},
    {"sPayoutBox", 1, 210, 190, 0, 0},
    {"sPayoutBoxHorror", 1, 210, 190, 0, 0},
    {"sCandles", 4, 90, 120, 0, 0},
    // Hung at (545, 90): the spider's box lies in the gap between cells 4, 5, 14 and 15,
    // between their rows of digits.
    {"sSpider", 1, 48, 74, 37, 0},
    // Placed at (135, 395): the monster's box stays inside the legend plaque above MARKED.
    {"sMonster", 1, 200, 124, 100, 95},
    {"sBAL", 1, 480, 640, 0, 0},
    {"sBAR", 1, 480, 640, 0, 0},
    {"sBLL", 1, 480, 640, 0, 0},
    {"sBLR", 1, 480, 640, 0, 0},
    {"sBWL", 1, 480, 640, 0, 0},
    {"sBWR", 1, 480, 640, 0, 0},
    {"sBALhorror", 1, 480, 640, 0, 0},
    {"sBARhorror", 1, 480, 640, 0, 0},
    {"sBLLhorror", 1, 480, 640, 0, 0},
    {"sBLRhorror", 1, 480, 640, 0, 0},
    {"sBWLhorror", 1, 480, 640, 0, 0},
    {"sBWRhorror", 1, 480, 640, 0, 0},
    {"sBonusText", 6, 830, 70, 0, 0},
    {"sDe1", 2, 96, 56, 0, 0},
    {"sDe5", 2, 96, 56, 0, 0},
    {"sDe10", 2, 96, 56, 0, 0},
    {"sDe25", 2, 96, 56, 0, 0},
    {"sWebsite", 1, 160, 48, 0, 0},
    {"sInfo", 1, 200, 60, 0, 0},
    {"sPlay", 1, 200, 60, 0, 0},
    {"sGo", 1, 280, 84, 0, 0},
    {"sReturn", 1, 160, 52, 0, 0},
    {"sClassic", 2, 140, 52, 0, 0},
    {"sHorror", 2, 140, 52, 0, 0},
    {"sMusic", 2, 140, 52, 0, 0},
    // Dialogs are centred on their position.
    {"sMessageBox", 1, 560, 300, 280, 150},
    {"sMessageBox2", 1, 420, 340, 210, 180},
    {"sYesButton", 1, 100, 48, 50, 24},
    {"sNoButton", 1, 100, 48, 50, 24},
    // Drawn by the rate prompt over the title's button stage.
    {"sRateBackdrop", 1, 760, 278, 0, 0},
    // The lit paytable row, over the row's stripe; its figures are written on it.
    {"sPaytableLit", 1, 200, 22, 0, 0},
    {"sPaytableLitHorror", 1, 200, 22, 0, 0},
    // A winning cell's frame of light: strips along its top and bottom rims and its sides, four
    // pulse frames for each of the three sizes of win.
    {"sWinGlowH", 12, 72, 12, 36, 6},
    {"sWinGlowV", 12, 12, 34, 6, 17},
    {"sWinSpark", 6, 20, 20, 10, 10},
    {"sPaidFlash", 4, 185, 43, 0, 0},
    {"sWinBanner", 4, 470, 72, 0, 0},
}};

constexpr std::array<SoundInfo, kSoundCount> kSounds{{
    {"MenuSelect", false},
    {"Ding", false},
    {"Dong", false},
    {"Win", false},
    {"WinJackpot", false},
    {"Lose", false},
    {"Ghostly", false},
    {"DoorCreak", false},
    {"DoorClose", false},
    {"BackgroundMusic1", true},
    {"BackgroundMusic2", true},
}};

// 0 body text, 1 titles and large values, 2 labels, hint and version history, 3 the board's
// numbers, 4 bonus total: a tall display face with a deep green outline, for the game's climax.
// Font 2 is sized so the bonus hint's five lines end above the game screen's header rule.
constexpr std::array<FontInfo, 5> kFonts{{
    {0, "DejaVuSans.ttf", 18},
    {1, "DejaVuSans-Bold.ttf", 30},
    {2, "DejaVuSans-Bold.ttf", 13},
    {3, "DejaVuSans-Bold.ttf", 22},
    {4, "BebasNeue-Bold.otf", 150, 5, {8, 40, 12, 255}},
}};

const Catalogue kCatalogue{kSprites, kSounds, kFonts};

}  // namespace

const Catalogue& catalogue() { return kCatalogue; }

}  // namespace vk
