// The catalogue tables. Each sprite's file is assets/images/<name>.svg, its frames side by side.
#include "presentation/catalogue.h"

#include <array>

#include "runtime/platform.h"

namespace vk {
namespace {

constexpr int kHalfScreen = kScreenWidth / 2;  // a curtain half

// name, frames, width, height, origin x, origin y
constexpr std::array<SpriteInfo, kSpriteCount> kSprites{{
    {"sTitleBackground", 1, kScreenWidth, kScreenHeight, 0, 0},
    {"sGameClassic", 1, kScreenWidth, kScreenHeight, 0, 0},
    {"sGameHorror", 1, kScreenWidth, kScreenHeight, 0, 0},
    {"sStatsClassic", 1, kScreenWidth, kScreenHeight, 0, 0},
    {"sStatsHorror", 1, kScreenWidth, kScreenHeight, 0, 0},
    {"sHelpBackground", 1, kScreenWidth, kScreenHeight, 0, 0},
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
    {"sBAL", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBAR", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBLL", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBLR", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBWL", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBWR", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBALhorror", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBARhorror", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBLLhorror", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBLRhorror", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBWLhorror", 1, kHalfScreen, kScreenHeight, 0, 0},
    {"sBWRhorror", 1, kHalfScreen, kScreenHeight, 0, 0},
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
    {"sRecall", 1, 160, 48, 0, 0},
    {"sRecallClassic", 1, 960, 640, 0, 0},
    {"sRecallHorror", 1, 960, 640, 0, 0},
    {"sRecallTrays", 2, 960, 640, 0, 0},  // frame 0 Classic, 1 Horror
    // The recall screen's miniature board: its cells by their top-left corner, its balls centred.
    {"sMiniCell", 4, 30, 22, 0, 0},
    {"sMiniBall", 2, 30, 30, 15, 15},
    {"sPayMark", 1, 54, 52, 0, 0},
    {"sFreePick", 2, 56, 50, 28, 0},  // centred on its column of the free games
    {"sOlder", 2, 160, 52, 0, 0},
    {"sNewer", 2, 160, 52, 0, 0},
    {"sReplay", 2, 160, 52, 0, 0},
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
    // The focus ring's four corners (top-left, top-right, bottom-left, bottom-right).
    {"sFocus", 4, 20, 20, 0, 0},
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

constexpr int number(Font f) { return static_cast<int>(f); }

// In Font order: a font's number is its row. The bonus total has a tall display face with a deep
// green outline, for the game's climax; labels are sized so the bonus hint's five lines end
// above the game screen's header rule.
constexpr std::array<FontInfo, 5> kFonts{{
    {number(Font::Body), "DejaVuSans.ttf", 18},
    {number(Font::Title), "DejaVuSans-Bold.ttf", 30},
    {number(Font::Label), "DejaVuSans-Bold.ttf", 13},
    {number(Font::BoardNumber), "DejaVuSans-Bold.ttf", 22},
    {number(Font::BonusTotal), "BebasNeue-Bold.otf", 150, 5, {8, 40, 12, 255}},
}};

const Catalogue kCatalogue{kSprites, kSounds, kFonts};

}  // namespace

const Catalogue& catalogue() { return kCatalogue; }

}  // namespace vk
