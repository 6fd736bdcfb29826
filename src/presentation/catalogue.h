// The asset catalogue: every sprite, sound and font the game uses, by name.
#pragma once

#include "runtime/assets.h"

namespace vk {

// Sprites, in the order of their list.
enum Sprite : int {
#define VK_SPRITE(name, frames, width, height, originX, originY) name,
#include "presentation/sprite_list.h"
#undef VK_SPRITE
  kSpriteCount
};

enum Sound : int {
  MenuSelect,
  Ding,
  Dong,
  Win,
  WinJackpot,
  Lose,
  Ghostly,
  DoorCreak,
  DoorClose,
  CountTick,  // beyond the rules' eleven: a win counting up into the meters...
  BigWin,     // ...and the big win's layer over Win
  BackgroundMusic1,
  BackgroundMusic2,
  kSoundCount
};

// The game's fonts, by what they set; each is its row of the font table.
enum class Font : int {
  Body,         // body text and small values
  Title,        // titles and large values
  Label,        // labels, the bonus hint, the version history
  BoardNumber,  // the numbers on the cells
  BonusTotal,   // the big bonus total
  // Cuts of the roles above (runtime/assets.h): the same role as the rules count it, set larger.
  MeterLabel = Label + kFontCut,  // the game screen's five meters: BET, PAID, CREDIT, MARKED, HIT
  Display = Body + kFontCut,      // the tall display face: the meters' figures, on their labels'
                                  // baseline, and the free games' name and running total
};

const Catalogue& catalogue();

}  // namespace vk
