// Where the game screen's HUD writes each of its texts: the one table of anchors that the screen
// draws at and that tests look texts up by, so a field moved here moves everywhere.
#pragma once

#include "game/board.h"

namespace vk::hud {

// The five fields: the label's left edge, and the value right-aligned on its anchor.
inline constexpr Point kBetLabel{285, 548}, kBetValue{440, 543};
inline constexpr Point kPaidLabel{480, 548}, kPaidValue{635, 543};
inline constexpr Point kCreditLabel{675, 548}, kCreditValue{900, 543};
inline constexpr Point kMarkedLabel{50, 453}, kMarkedValue{225, 448};
inline constexpr Point kHitLabel{50, 503}, kHitValue{225, 498};

inline constexpr Point kDenomination{304, 31};
inline constexpr Point kBonusHint{140, 5};
// In the hint's place while the bonus runs: its name, and that its wins pay double.
inline constexpr Point kBonusTitle{140, 6}, kBonusDouble{140, 80};
// The message line: the prompt between games, the running bonus total during a bonus.
inline constexpr Point kMessage{600, 303};

// The paytable column: its headers, then a row for each winning number of hits, the hits at the
// left and the win right-aligned, kRowStep apart.
inline constexpr Point kHitsHeader{55, 110}, kWinHeader{225, 110};
inline constexpr double kRowStep = 20;
constexpr Point rowHits(int row) { return {55, 140 + kRowStep * row}; }
constexpr Point rowWin(int row) { return {225, 140 + kRowStep * row}; }

// The legend below the board's left: LAST NUMBER after a game, the plays during a bonus.
inline constexpr Point kLegendLast{163, 372}, kLegendNumber{163, 390};
inline constexpr Point kPlays{140, 376}, kPlaysLeft{140, 398};

// The same plaque while a draw runs: the ball just drawn, its centre, and "BALL n OF 20" under it.
// In a free game the ball is smaller, above the counters, and moves right of a bonus decoration
// that lurks at the plaque's left.
inline constexpr Point kBall{135, 342}, kBallCount{135, 390};
inline constexpr Point kFreeBall{135, 329}, kFreeBallCount{135, 355};
inline constexpr Point kFreeBallBeside{165, 329}, kFreeBallCountBeside{165, 355};
// After a game: its last ball, small, above the legend.
inline constexpr Point kLastBall{135, 334};

}  // namespace vk::hud
