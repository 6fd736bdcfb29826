// The lit paytable row: during and after a draw, the row of the current hit count stands out.
#pragma once

namespace vk {

struct GameState;
class KenoWorld;

// The row (1...7) of the paytable column that holds the current hit count while a draw runs or
// its result stands, normal or bonus game; 0 when no row is lit (no draw, or too few hits to win).
int litPaytableRow(const GameState& g);

// Draws the bar under the lit row, if any; the HUD writes the row's figures over it.
void drawPaytableLight(KenoWorld& world);

}  // namespace vk
