// Where the recall screen's parts stand; its backgrounds (tools/art/art_recall.py) match them.
#pragma once

namespace vk::recall_layout {

// The miniature board: ten columns, two blocks of four rows with a wider gap between them.
inline constexpr double kBoardX = 48, kBoardY = 192;  // the top-left corner of number 1's cell
inline constexpr double kPitchX = 32, kPitchY = 24, kBlockGap = 8;
inline constexpr double kCellW = 30, kCellH = 22;
// The legend under the board: a cell of each state with its word.
inline constexpr double kLegendY = 398;
inline constexpr double kLegendX[] = {48, 172, 292};
// With no game to show, the legend stands centred under the empty record's words.
inline constexpr double kEmptyLegendY = 400;
inline constexpr double kEmptyLegendX[] = {324, 448, 568};

inline constexpr double kTitleY = 120;
inline constexpr double kInfoY = 152;

// The figures: three rows of two columns, label then value.
inline constexpr double kFigureY = 182, kFigurePitch = 24;
inline constexpr double kFigureLabelX[] = {414, 668};
inline constexpr double kFigureValueX[] = {520, 772};

// The draw order: two rows of ten balls in the tray.
inline constexpr double kTrayX = 404, kTrayY = 280;
inline constexpr double kBallX = 436, kBallPitch = 50, kBallY[] = {300, 334};

// The paytable strip: the spot count's winning hit counts and what each pays for the bet.
inline constexpr double kPayY = 364;
inline constexpr double kPayLabelX = 414, kPayColumnX = 520, kPayPitch = 60;

// The free games of a bonus: a table under the board and the figures, one column a free game
// with its number, hits and payout one under the other, each column a box to press that shows
// that free game.
inline constexpr double kFreeY = 431, kFreeRowsY = 452, kFreeRowPitch = 19;
inline constexpr double kFreeLabelX = 48, kFreeColumnX = 200, kFreePitch = 62;
inline constexpr double kFreeHintX = 912;
inline constexpr double kFreePickW = 56, kFreePickH = 64, kFreePickY = 448;

// The buttons along the bottom.
inline constexpr double kButtonsY = 536;
inline constexpr double kOlderX = 90, kReplayX = 290, kReturnX = 510, kNewerX = 710;

}  // namespace vk::recall_layout
