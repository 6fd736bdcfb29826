// GameState: the one record of all game data, plain fields, money in whole cents.
#pragma once

#include <array>
#include <cstdint>

namespace vk {

using Cents = std::int64_t;

// The state of one board number; a cell shows the image frame equal to it.
enum CellState : int { Unmarked = 0, Marked = 1, Hit = 2, Drawn = 3 };

struct GameState {
  // Settings (saved in prefs).
  std::int64_t denom = 0;  // cents per credit: 1, 5, 10, 25
  std::int64_t music = 0;  // 1 on, 2 off
  std::int64_t theme = 0;  // 1 Classic, 2 Horror
  std::int64_t speedpick = 0;
  std::int64_t firstlaunch = 0;

  // Money on the game screen.
  Cents credit = 0;          // the balance
  Cents denom2 = 0;          // one credit, in cents (shown and dumped in dollars)
  std::int64_t credits = 0;  // round(credit / denom2), recomputed at fixed points only
  std::int64_t showcredits = 0;
  Cents session = 0;

  // Lifetime statistics (saved in fakemoney and stats).
  Cents overall = 0;
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::int64_t zerohits = 0;
  Cents bestwin = 0;
  std::int64_t bonuses = 0;
  Cents bonuscredits = 0;
  std::int64_t bonuswins = 0;
  std::int64_t gooseeggs = 0;
  Cents ball3 = 0, ball4 = 0, ball5 = 0, ball6 = 0, ball7 = 0, ball8 = 0, ball9 = 0, ball10 = 0;
  std::int64_t ball10games = 0;
  std::int64_t ball10h0 = 0;
  std::int64_t ball10h4 = 0, ball10h5 = 0, ball10h6 = 0, ball10h7 = 0, ball10h8 = 0, ball10h9 = 0,
               ball10h10 = 0;
  std::int64_t ball10bonuses = 0;
  Cents ball10bonusmoney = 0;

  // Board and draw. Arrays are indexed from 1; index 0 is never used.
  std::array<int, 81> n{};
  std::int64_t numberspicked = 0;
  std::array<int, 21> z{};
  std::int64_t marked = 0;
  std::int64_t last = 0;
  std::int64_t hit = 0;
  std::int64_t same = 0;
  std::int64_t tempsound = 0;
  std::int64_t shuffleup = 0;

  // Game flow.
  std::int64_t bet = 0;
  std::int64_t paid = 0;
  std::int64_t gameover = 0;
  std::int64_t ispicking = 0;
  std::int64_t runthru = 0;

  // Bonus round.
  std::int64_t bonusauto = 0;
  std::int64_t spins = 0;
  std::int64_t bonuspaid = 0;
  std::int64_t bigbonus = 0;
  std::int64_t hit2 = 0;
  std::int64_t paid2 = 0;
  std::array<int, 81> b{};
};

// The net statistic of a spot count (ball3 ... ball10); s must be 3..10.
Cents& spotNet(GameState& g, int s);
// The ten-spot counter of a winning hit count (ball10h4 ... ball10h10); h must be 4..10.
std::int64_t& tenSpotHits(GameState& g, int h);

}  // namespace vk
