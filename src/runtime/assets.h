// The shapes of catalogue entries the engine needs: sprite sizes and origins, sounds, fonts.
#pragma once

#include <span>
#include <string>

#include "runtime/platform.h"

namespace vk {

struct SpriteInfo {
  const char* name;  // as the game calls it, also the file name under assets/images
  int frames;        // image frames, laid side by side in the file
  int width;         // one frame
  int height;
  int originX;  // the point placed at an object's (x, y)
  int originY;
};

struct SoundInfo {
  const char* name;  // file name under the sounds folder, without its extension
  bool looped;       // music tracks loop; effects play once
};

// A sound's file under the sounds folder: Ogg Vorbis, a tenth of the WAV's bytes. A music track
// is streamed as it plays, one track at a time; an effect is decoded whole when first played, so
// several can overlap.
inline std::string soundFile(const SoundInfo& s) { return std::string(s.name) + ".ogg"; }

struct FontInfo {
  int number;        // the game's font number
  const char* face;  // file name under the fonts folder
  int size;          // pixel size at 960 x 640
  int outline = 0;   // a display face's outline and drop shadow, in pixels at 960 x 640; 0: none
  Color outlineColor{0, 0, 0, 255};
};

struct Catalogue {
  std::span<const SpriteInfo> sprites;
  std::span<const SoundInfo> sounds;
  std::span<const FontInfo> fonts;
};

// The game names its fonts by role: 0 body text, 1 titles and large values, 2 labels, and so on.
// Where one screen needs a role set larger than everywhere else (the meters' figures a phone must
// read at a glance), it draws a cut of that role: the same role, numbered kFontCut higher, with a
// face and size of its own. What a text is drawn in, as the rules count it, is its role.
inline constexpr int kFontCut = 100;
constexpr int fontRole(int font) { return font % kFontCut; }

// The catalogue's row for a font number, role or cut; null when it has none.
inline const FontInfo* findFont(const Catalogue& catalogue, int number) {
  for (const FontInfo& f : catalogue.fonts)
    if (f.number == number) return &f;
  return nullptr;
}

}  // namespace vk
