// Board cells, the erase button and the crowns.
#include "game/board.h"

#include <array>

#include "game/game_rules.h"
#include "game/phase.h"
#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "presentation/palette.h"
#include "presentation/theme.h"
#include "state/keno_world.h"

namespace vk {
namespace {

// The number's colour on each cell frame, by CellState.
constexpr std::array<Color, 4> kNumberColour{{
    {40, 30, 20},
    {120, 10, 10},
    {255, 255, 255},
    {190, 190, 200},
}};

}  // namespace

Point boardPoint(int k) {
  int column = (k - 1) % 10;
  int row = (k - 1) / 10;
  double y = row < 4 ? 120 + 50 * row : 360 + 50 * (row - 4);
  return {304.0 + 65 * column, y};
}

Cell::Cell(int number) : number_(number) {
  sprite = sCell;
  layer = layers::kBoard;
}

void Cell::step() { frame = state().n[static_cast<size_t>(number_)]; }

bool Cell::acceptsPress() const { return mayPress(world(), Control::Cell); }

void Cell::press() {
  if (!acceptsPress()) return;
  GameState& g = state();
  world().play(MenuSelect);
  int& cell = g.n[static_cast<size_t>(number_)];
  if (cell == Marked || cell == Hit) {
    cell = Unmarked;
    g.numberspicked -= 1;
  } else if (g.numberspicked < kMaxSpots) {
    cell = Marked;
    g.numberspicked += 1;
  } else {
    world().tell(News::BoardFull);
  }
}

// The arrows go cell by cell: left and right through a block's numbers in order, wrapping at its
// ends (40 to 1, 41 to 80); up and down through a column, from one block into the other, and off
// the board from its top and bottom rows.
Object* Cell::focusNeighbour(Direction d) {
  const int index = number_ - 1, block = index / 40, inBlock = index % 40;
  int next = 0;
  switch (d) {
    case Direction::Left:
      next = block * 40 + (inBlock + 39) % 40 + 1;
      break;
    case Direction::Right:
      next = block * 40 + (inBlock + 1) % 40 + 1;
      break;
    case Direction::Up:
      next = number_ > 10 ? number_ - 10 : 0;
      break;
    case Direction::Down:
      next = number_ <= 70 ? number_ + 10 : 0;
      break;
  }
  Cell* found = nullptr;
  if (next != 0)
    world().each<Cell>([&](Cell& c) {
      if (c.number_ == next) found = &c;
    });
  return found;
}

void Cell::draw() {
  Object::draw();
  int shown = state().n[static_cast<size_t>(number_)];
  world().text(std::to_string(number_), Font::BoardNumber,
               kNumberColour[static_cast<size_t>(shown & 3)], Align::Center, x, y - 12);
}

Erase::Erase() { sprite = sErase; }

bool Erase::acceptsPress() const { return mayPress(world(), Control::Erase); }

void Erase::step() { frame = acceptsPress() ? 0 : 1; }

void Erase::press() {
  if (!acceptsPress()) return;
  world().play(MenuSelect);
  world().destroyAll<Crown>();
  GameState& g = state();
  g.numberspicked = 0;
  clearBoard(g);
}

Crown::Crown() {
  pressable = false;  // a marker: a press on it belongs to the cell under it
  sprite = sCrown;
  layer = layers::kCrown;
}

void Crown::create() { sprite = themeOf(state()).crown; }

int drawNumber(KenoWorld& world, int listed) {
  GameState& g = world.state();
  const int p = drawnNumber(world.random(), g.z, listed);
  if (p == 0) g.same = 1;
  return p;
}

void clearBoard(GameState& g) {
  for (int k = 1; k <= 80; ++k) g.n[static_cast<size_t>(k)] = Unmarked;
}

void clearResults(GameState& g) {
  for (int k = 1; k <= 80; ++k) {
    int& c = g.n[static_cast<size_t>(k)];
    if (c == Hit) c = Marked;
    if (c == Drawn) c = Unmarked;
  }
}

}  // namespace vk
