// SDL2 backend, text: the fonts opened at the real pixel scale, and each text's lines rendered once
// and kept as textures while frames draw them.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/assets.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace vk {

class TextCache {
 public:
  // With enabled false (SDL_ttf did not start) no text is drawn.
  TextCache(const Catalogue& catalogue, std::string assets, bool enabled);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The entry a frame's drawing of this text stands for, rendered now if it is new, or nullptr
  // when its font cannot draw.
  const void* use(std::string_view text, int font, Color color, double rasterScale,
                  std::uint64_t frame);
  // Draws the entry's lines with the anchor at (x, y), logical units; rasterScale is the scale
  // its pixels were made at.
  // The pixels of the canvas render covers with the entry's lines (empty for no line).
  SDL_Rect place(const void* entry, Align align, double x, double y, double scale,
                 double rasterScale) const;
  void render(SDL_Renderer* renderer, const void* entry, Align align, double x, double y,
              double scale, double rasterScale);
  // Lets the entries go that frames no longer draw; true when any went (a new entry may take one's
  // place in memory, and so pass for it in a recorded frame).
  bool evict(std::uint64_t frame);
  // Closes the fonts and lets every entry go: they are made again at the next scale.
  void dropAll();

 private:
  struct FontSlot {
    const FontInfo* info = nullptr;
    TTF_Font* font = nullptr;
    TTF_Font* outlined = nullptr;  // the same face with its outline set, for display faces
    bool tried = false;
    bool warned = false;
  };
  struct Line {
    SDL_Texture* texture = nullptr;  // nullptr for an empty line
    SDL_Surface* surface = nullptr;  // rendered, waiting for its texture
    int width = 0, height = 0;
    int inset = 0;  // where the letters start inside an outlined line's pixels
  };
  struct Entry {
    std::vector<Line> lines;
    int skip = 0;  // the font's line skip, in pixels
    Color color;
    std::uint64_t lastUsed = 0;
  };

  FontSlot* font(int number, double rasterScale);
  static SDL_Rect lineRect(const Line& l, Align align, double anchorX, double top, double k);
  SDL_Surface* renderLine(FontSlot& f, const char* line, Color color, int& inset);
  static void free(Entry& e);

  const std::string assets_;
  const bool enabled_;
  std::vector<FontSlot> fonts_;
  std::unordered_map<std::string, Entry> texts_;
  std::string keyBuffer_;
  std::set<int> warnedFonts_;  // font numbers not in the catalogue
};

}  // namespace vk
