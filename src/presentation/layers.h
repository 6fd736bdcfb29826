// The drawing layers, back to front: higher layers draw in front and take presses first.
#pragma once

namespace vk::layers {

inline constexpr int kPayoutBox = 1;
inline constexpr int kCandles = 2;
inline constexpr int kBoard = 10;    // the 80 cells
inline constexpr int kWinShow = 11;  // a win's lights, over the cells, under what hangs on them
inline constexpr int kSpider = 12;   // it hangs in front of the board
inline constexpr int kCrown = 15;    // the markers of a settled game, on the board
inline constexpr int kMonster = 25;
inline constexpr int kHud = 30;        // the game screen's texts
inline constexpr int kBonusText = 45;  // the banner, under the curtains
inline constexpr int kWinBanner = 47;  // a win's banner, and a jackpot's moment on the whole screen
inline constexpr int kCurtain = 50;
inline constexpr int kBonusTotal = 60;  // the big total, over the closed curtain
inline constexpr int kDialog = 100;
inline constexpr int kDialogButton = 101;

}  // namespace vk::layers
