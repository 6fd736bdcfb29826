// The paytable's numbers.
#include "game/paytable.h"

#include <array>
#include <cstddef>

namespace vk {
namespace {

struct Row {
  std::array<int, 11> pays;  // by hit count 0..10
  int leastWinning;
  int firstJackpot;  // the least hit count that plays WinJackpot; above spots: none
};

// Rows for 3 to 10 spots.
constexpr std::array<Row, 8> kRows{{
    {{0, 0, 3, 18}, 2, 99},
    {{0, 0, 1, 5, 39}, 2, 99},
    {{0, 0, 0, 3, 23, 225}, 3, 99},
    {{0, 0, 0, 2, 5, 37, 390}, 3, 6},
    {{0, 0, 0, 1, 3, 7, 97, 500}, 3, 7},
    {{0, 0, 0, 0, 3, 10, 60, 200, 1000}, 4, 8},
    {{0, 0, 0, 0, 2, 5, 10, 100, 200, 1000}, 4, 9},
    {{0, 0, 0, 0, 1, 3, 5, 30, 160, 1000, 2000}, 4, 9},
}};

const Row* row(int spots) {
  if (spots < Paytable::kMinSpots || spots > Paytable::kMaxSpots) return nullptr;
  return &kRows[static_cast<size_t>(spots - Paytable::kMinSpots)];
}

}  // namespace

int Paytable::leastWinningHits(int spots) {
  const Row* r = row(spots);
  return r ? r->leastWinning : 99;
}

int Paytable::multiplier(int spots, int hits) {
  const Row* r = row(spots);
  if (!r || hits < r->leastWinning || hits > spots) return 0;
  return r->pays[static_cast<size_t>(hits)];
}

bool Paytable::jackpot(int spots, int hits) {
  const Row* r = row(spots);
  return r && hits >= r->firstJackpot && hits <= spots;
}

}  // namespace vk
