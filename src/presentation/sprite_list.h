// The sprites, listed once: the enum Sprite (catalogue.h), the catalogue's table (catalogue.cpp)
// and the art generator (tools/art/make_art.py) all read this list, so none can fall out of step.
// One VK_SPRITE(name, frames, width, height, origin x, origin y) a line, in enum order; each
// sprite's file is assets/images/<name>.svg, its frames side by side. No include guard: it is
// expanded where VK_SPRITE is defined.
// clang-format off
VK_SPRITE(sTitleBackground, 1, kScreenWidth, kScreenHeight, 0, 0)
VK_SPRITE(sGameClassic, 1, kScreenWidth, kScreenHeight, 0, 0)
VK_SPRITE(sGameHorror, 1, kScreenWidth, kScreenHeight, 0, 0)
VK_SPRITE(sStatsClassic, 1, kScreenWidth, kScreenHeight, 0, 0)
VK_SPRITE(sStatsHorror, 1, kScreenWidth, kScreenHeight, 0, 0)
VK_SPRITE(sHelpBackground, 1, kScreenWidth, kScreenHeight, 0, 0)
// A cell is centred on its board reference point.
VK_SPRITE(sCell, 4, 60, 46, 30, 23)
VK_SPRITE(sErase, 2, 110, 50, 0, 0)
VK_SPRITE(sBetOne, 2, 110, 50, 0, 0)
VK_SPRITE(sBetMax, 2, 110, 50, 0, 0)
VK_SPRITE(sOpenButtonLong, 1, 250, 40, 0, 0)
VK_SPRITE(sStartRoll, 4, 210, 50, 0, 0)
VK_SPRITE(sSpeedPick, 3, 110, 50, 0, 0)
VK_SPRITE(sQuickPick, 2, 120, 50, 0, 0)
VK_SPRITE(sHomeButton, 1, 90, 50, 0, 0)
// The crown sits in the top-right corner of the cell whose reference point it is placed at,
// inside the cell, above and beside its number, which stays in full view.
VK_SPRITE(sCrown, 1, 18, 15, -11, 22)
VK_SPRITE(sAlien, 1, 18, 15, -11, 22)
VK_SPRITE(sPayoutBox, 1, 210, 180, 0, 0)
VK_SPRITE(sPayoutBoxHorror, 1, 210, 180, 0, 0)
VK_SPRITE(sCandles, 4, 90, 120, 0, 0)
// Hung at (545, 90), the board's top edge: the spider dangles above it, in the header, clear
// of every cell.
VK_SPRITE(sSpider, 1, 48, 74, 24, 74)
// Placed at (135, 395): the monster's box stays inside the legend plaque above MARKED.
VK_SPRITE(sMonster, 1, 64, 72, 99, 93)
VK_SPRITE(sBAL, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBAR, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBLL, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBLR, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBWL, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBWR, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBALhorror, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBARhorror, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBLLhorror, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBLRhorror, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBWLhorror, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBWRhorror, 1, kHalfScreen, kScreenHeight, 0, 0)
VK_SPRITE(sBonusText, 6, 696, 70, -192, 0)
VK_SPRITE(sBonusTextHorror, 6, 696, 70, -192, 0)
VK_SPRITE(sDe1, 2, 96, 56, 0, 0)
VK_SPRITE(sDe5, 2, 96, 56, 0, 0)
VK_SPRITE(sDe10, 2, 96, 56, 0, 0)
VK_SPRITE(sDe25, 2, 96, 56, 0, 0)
VK_SPRITE(sWebsite, 1, 160, 48, 0, 0)
VK_SPRITE(sInfo, 1, 200, 60, 0, 0)
VK_SPRITE(sPlay, 1, 200, 60, 0, 0)
VK_SPRITE(sGo, 1, 280, 84, 0, 0)
VK_SPRITE(sReturn, 2, 160, 52, 0, 0)
VK_SPRITE(sClassic, 2, 140, 52, 0, 0)
VK_SPRITE(sHorror, 2, 140, 52, 0, 0)
VK_SPRITE(sMusic, 2, 140, 52, 0, 0)
// Dialogs are centred on their position.
VK_SPRITE(sMessageBox, 2, 640, 320, 320, 160)
VK_SPRITE(sMessageBox2, 1, 770, 352, 560, 192)  // the prompt and the stage to its left
VK_SPRITE(sYesButton, 1, 100, 48, 50, 24)
VK_SPRITE(sNoButton, 1, 100, 48, 50, 24)
VK_SPRITE(sRecall, 1, 160, 48, 0, 0)
VK_SPRITE(sRecallClassic, 1, 960, 640, 0, 0)
VK_SPRITE(sRecallHorror, 1, 960, 640, 0, 0)
VK_SPRITE(sRecallTrays, 2, 960, 640, 0, 0)  // frame 0 Classic, 1 Horror
// The recall screen's miniature board: its cells by their top-left corner, its balls centred.
VK_SPRITE(sMiniCell, 4, 30, 22, 0, 0)
VK_SPRITE(sMiniBall, 2, 34, 34, 17, 17)
VK_SPRITE(sPayMark, 1, 54, 52, 0, 0)
VK_SPRITE(sFreePick, 2, 56, 64, 28, 0)  // centred on its column of the free games
VK_SPRITE(sOlder, 2, 160, 52, 0, 0)
VK_SPRITE(sNewer, 2, 160, 52, 0, 0)
VK_SPRITE(sReplay, 2, 160, 52, 0, 0)
// The lit paytable row, over the row's stripe; its figures are written on it.
VK_SPRITE(sPaytableLit, 1, 200, 22, 0, 0)
VK_SPRITE(sPaytableLitHorror, 1, 200, 22, 0, 0)
// A winning cell's frame of light: strips along its top and bottom rims and its sides, four
// pulse frames for each of the three sizes of win.
VK_SPRITE(sWinGlowH, 12, 72, 12, 36, 6)
VK_SPRITE(sWinGlowV, 12, 12, 34, 6, 17)
VK_SPRITE(sWinSpark, 6, 20, 20, 10, 10)
VK_SPRITE(sPaidFlash, 4, 185, 43, 0, 0)
VK_SPRITE(sWinBanner, 12, 520, 84, 260, 0)  // its top middle over the game's name
// The focus ring's four corners (top-left, top-right, bottom-left, bottom-right): frames 0 to 3
// Classic's cold cyan, 4 to 7 Horror's ember.
VK_SPRITE(sFocus, 8, 24, 24, 0, 0)
VK_SPRITE(sDrawnBall, 8, 96, 96, 48, 48)  // centred on its place in the plaque
VK_SPRITE(sJackpotScreen, 16, 120, 640, 0, 0)  // eight upright bands a theme
// Over the jackpot's bands, each centred on its place, frame 0 Classic, 1 Horror: the rays (drawn
// twice their size and turned), the amount's plate, the word (pulsed).
VK_SPRITE(sJackpotRays, 2, 600, 600, 300, 300)
VK_SPRITE(sJackpotPlate, 2, 620, 190, 310, 95)
VK_SPRITE(sJackpotWord, 2, 700, 130, 350, 65)
// clang-format on
