// The catalogue tables: the sprites from their list (sprite_list.h), the sounds and the fonts.
#include "presentation/catalogue.h"

#include <array>

#include "runtime/platform.h"

namespace vk {
namespace {

constexpr int kHalfScreen = kScreenWidth / 2;  // a curtain half

constexpr std::array<SpriteInfo, kSpriteCount> kSprites{{
#define VK_SPRITE(name, frames, width, height, originX, originY) \
  {#name, frames, width, height, originX, originY},
#include "presentation/sprite_list.h"
#undef VK_SPRITE
}};

constexpr std::array<SoundInfo, kSoundCount> kSounds{{
    {"MenuSelect", false},
    {"Ding", false},
    {"Dong", false},
    {"Win", false},
    {"WinJackpot", false},
    {"Lose", false},
    {"Ghostly", false},
    {"DoorCreak", false},
    {"DoorClose", false},
    {"CountTick", false},
    {"BigWin", false},
    {"BackgroundMusic1", true},
    {"BackgroundMusic2", true},
}};

constexpr int number(Font f) { return static_cast<int>(f); }

// The roles first, in Font order, then their cuts. The bonus total has a tall display face with a
// soot outline, for the game's climax, under either theme's colour. The smallest face still has
// capitals 12 px tall on the 960 x 640 screen, so a phone held sideways (the screen some 412 px
// tall) keeps them legible. The meters' figures, the ones a player reads most, are set larger:
// capitals 23 px tall (some 15 px on a phone) in the tall display face, whose line starts barely
// above its capitals, so that a figure anchored 5 px above its label stands on the label's baseline
// (both 19 px below the label's anchor: DejaVu Bold's ascent at 20 px, Bebas Neue's at 32 px).
constexpr std::array<FontInfo, 7> kFonts{{
    {number(Font::Body), "DejaVuSans.ttf", 18},
    {number(Font::Title), "DejaVuSans-Bold.ttf", 30},
    {number(Font::Label), "DejaVuSans-Bold.ttf", 16},
    {number(Font::BoardNumber), "DejaVuSans-Bold.ttf", 22},
    {number(Font::BonusTotal), "BebasNeue-Bold.otf", 150, 5, {12, 6, 4, 255}},
    {number(Font::MeterLabel), "DejaVuSans-Bold.ttf", 20},
    {number(Font::Display), "BebasNeue-Bold.otf", 32},
}};

const Catalogue kCatalogue{kSprites, kSounds, kFonts};

}  // namespace

const Catalogue& catalogue() { return kCatalogue; }

}  // namespace vk
