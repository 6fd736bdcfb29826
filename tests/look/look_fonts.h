// The game's fonts as the SDL backend opens them, measured: the inked box of a drawn text.
#pragma once

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "presentation/catalogue.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/object.h"

namespace vk::look {

inline const std::filesystem::path kFonts = std::filesystem::path(VK_ASSET_DIR) / "fonts";

// ---- fonts --------------------------------------------------------------------------------

// The game's fonts at their size on the 960 x 640 screen, as the SDL backend opens them.
class Fonts {
 public:
  Fonts() {
    if (TTF_Init() != 0) return;
    for (const FontInfo& f : catalogue().fonts) {
      TTF_Font* font = TTF_OpenFont((kFonts / f.face).string().c_str(), f.size);
      EXPECT_NE(font, nullptr) << f.face << ": " << TTF_GetError();
      fonts_[f.number] = font;
    }
  }
  ~Fonts() {
    for (auto& [n, f] : fonts_)
      if (f) TTF_CloseFont(f);
    TTF_Quit();
  }
  // The height of the capitals of a font as it draws them: the top of its 'H' over the baseline.
  int capHeight(int font) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(fonts_.at(font), 'H', &minx, &maxx, &miny, &maxy, &advance);
    return maxy;
  }
  // The inked box of a text drawn as the game draws it: '#' breaks lines, the anchor is the top
  // of the first line, aligned left, centred or right. A display face's outline grows it.
  Box ink(const DrawnText& t) const {
    TTF_Font* f = fonts_.at(t.face);
    const FontInfo& info = *findFont(catalogue(), t.face);
    Box out{1e9, 1e9, -1e9, -1e9};
    double top = t.y;
    std::string::size_type start = 0;
    while (true) {
      const std::string::size_type end = t.text.find('#', start);
      const std::string line = t.text.substr(start, end - start);
      if (!line.empty()) {
        int width = 0;
        TTF_SizeUTF8(f, line.c_str(), &width, nullptr);
        double left = t.x;
        if (t.align == Align::Center) left -= width / 2.0;
        if (t.align == Align::Right) left -= width;
        int minY = 0, maxY = 0;
        for (char32_t c : codepoints(line)) {
          int minx, maxx, miny, maxy, advance;
          if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) !=
              0)
            continue;
          minY = std::min(minY, miny);
          maxY = std::max(maxY, maxy);
        }
        const double baseline = top + TTF_FontAscent(f);
        out.left = std::min(out.left, left - info.outline);
        out.right = std::max(out.right, left + width + 2.0 * info.outline);
        out.top = std::min(out.top, baseline - maxY - info.outline);
        out.bottom = std::max(out.bottom, baseline - minY + 2.0 * info.outline);
      }
      if (end == std::string::npos) break;
      start = end + 1;
      top += TTF_FontLineSkip(f);
    }
    return out;
  }

 private:
  static std::vector<char32_t> codepoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      char32_t v = n == 1 ? c : c & (0x3F >> (n - 1));
      for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
        v = (v << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
      out.push_back(v);
      i += static_cast<size_t>(n);
    }
    return out;
  }
  std::map<int, TTF_Font*> fonts_;
};

inline const Fonts& fonts() {
  static const Fonts f;
  return f;
}

}  // namespace vk::look
