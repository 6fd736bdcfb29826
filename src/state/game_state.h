// GameState: the one record of all game data, made of the parts that own it; plain fields under the
// rules' own names, money in whole cents.
#pragma once

#include <array>
#include <cstdint>

#include "state/round_state.h"

namespace vk {

using Cents = std::int64_t;

// The state of one board number; a cell shows the image frame equal to it.
enum CellState : int { Unmarked = 0, Marked = 1, Hit = 2, Drawn = 3 };

// The player's settings (saved in prefs).
struct Settings {
  std::int64_t denom = 0;        // cents per credit chosen on the title screen: 1, 5, 10 or 25
  std::int64_t music = 0;        // 1 music on, 2 off
  std::int64_t theme = 0;        // 1 Classic, 2 Horror
  std::int64_t speedpick = 0;    // the draw speed: 1 slow, 2 medium, 3 fast
  std::int64_t firstlaunch = 0;  // 0 until the welcome gift, then launches (the 5th: rate prompt)
};

// The wallet: the balance and how it shows (the balance's caps: kStoredLimit, save_file.h).
struct Wallet {
  Cents credit = 0;              // the balance
  Cents denom2 = 0;              // one credit, in cents (shown and dumped in dollars)
  std::int64_t credits = 0;      // round(credit / denom2), recomputed at fixed points only
  std::int64_t showcredits = 0;  // the CREDIT field shows 1 credits, 2 dollars
  Cents session = 0;             // stakes taken since the game screen was entered
};

// The lifetime statistics (saved in fakemoney and stats).
struct Statistics {
  Cents overall = 0;               // net result of every game: winnings less stakes
  std::int64_t wins = 0;           // ordinary games won
  std::int64_t losses = 0;         // ordinary games lost
  std::int64_t zerohits = 0;       // ordinary games lost without a single hit
  Cents bestwin = 0;               // the largest single payout, ordinary or bonus
  std::int64_t bonuses = 0;        // bonus rounds played
  Cents bonuscredits = 0;          // money won in bonus games
  std::int64_t bonuswins = 0;      // bonus games won
  std::int64_t gooseeggs = 0;      // bonus rounds that paid nothing
  Cents ball3 = 0;                 // net result of the games played on 3 spots
  Cents ball4 = 0;                 // ... on 4 spots
  Cents ball5 = 0;                 // ... on 5 spots
  Cents ball6 = 0;                 // ... on 6 spots
  Cents ball7 = 0;                 // ... on 7 spots
  Cents ball8 = 0;                 // ... on 8 spots
  Cents ball9 = 0;                 // ... on 9 spots
  Cents ball10 = 0;                // ... on 10 spots
  std::int64_t ball10games = 0;    // ordinary games played on 10 spots
  std::int64_t ball10h0 = 0;       // 10-spot games lost (fewer than 4 hits)
  std::int64_t ball10h4 = 0;       // 10-spot games won with 4 hits
  std::int64_t ball10h5 = 0;       // ... with 5 hits
  std::int64_t ball10h6 = 0;       // ... with 6 hits
  std::int64_t ball10h7 = 0;       // ... with 7 hits
  std::int64_t ball10h8 = 0;       // ... with 8 hits
  std::int64_t ball10h9 = 0;       // ... with 9 hits
  std::int64_t ball10h10 = 0;      // ... with all 10 hits
  std::int64_t ball10bonuses = 0;  // bonus rounds played on 10 spots
  Cents ball10bonusmoney = 0;      // money won in bonus games on 10 spots
};

// The board and the draw. Arrays are indexed from 1; index 0 is never used.
struct BoardDraw {
  std::array<int, 81> n{};         // each number's CellState
  std::int64_t numberspicked = 0;  // spots marked on the board
  std::array<int, 21> z{};         // the numbers drawn (or quick-picked) so far, in order
  std::int64_t marked = 0;         // the position in z of the ball being drawn
  std::int64_t last = 0;           // the last number drawn
  std::int64_t hit = 0;            // drawn numbers that hit a spot in this game
  std::int64_t same = 0;           // 1 when the number just drawn was already in z: retry
  std::int64_t tempsound = 0;      // 1 when the ball just drawn hit: Ding instead of Dong
  std::int64_t shuffleup = 0;      // the position in z of the quick pick being placed
};

// The round: its stake and pay, its phase and the rules' flags read from it, and the bonus.
struct RoundRecord {
  std::int64_t bet = 0;   // credits staked on the next game
  std::int64_t paid = 0;  // credits the last game paid
  RoundState round;       // the round's phase, which only the round changes
  // The rules' flags, read from the round's phase (and named as the rules name them).
  std::int64_t gameover() const { return round.gameover(); }      // twenty balls drawn, until START
  std::int64_t ispicking() const { return round.ispicking(); }    // a game runs: controls locked
  std::int64_t runthru() const { return round.rebet() ? 1 : 0; }  // bet re-entered after a game

  std::int64_t bonusauto() const { return round.bonusauto(); }  // the bonus round plays
  std::int64_t spins = 0;                                       // bonus games played so far
  std::int64_t bonuspaid = 0;  // credits the bonus games have paid so far
  // 1 while the win curtain shows the bonus total: the closing curtain holds and it paid.
  std::int64_t bigbonus() const { return round.bonusCurtainHolds() && bonuspaid > 0 ? 1 : 0; }
  std::int64_t hit2 = 0;    // the triggering game's hits, kept through the bonus
  std::int64_t paid2 = 0;   // the triggering game's payout, kept through the bonus
  std::array<int, 81> b{};  // the triggering game's board, put back after the bonus
};

// The whole record, as the save file, the dump and the rules see it: each field keeps its name.
// An object that needs one part is handed that part (KenoObject's settings(), wallet(), ...).
struct GameState : Settings, Wallet, Statistics, BoardDraw, RoundRecord {};

// The net statistic of a spot count (ball3 ... ball10); s must be 3..10.
Cents& spotNet(Statistics& g, int s);
// The ten-spot counter of a winning hit count (ball10h4 ... ball10h10); h must be 4..10.
std::int64_t& tenSpotHits(Statistics& g, int h);
std::int64_t tenSpotHits(const Statistics& g, int h);

}  // namespace vk
