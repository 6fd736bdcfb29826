// SDL2 backend, text: fonts at the pixel scale, outlined display faces, lines cached as textures.
#include "runtime/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/sdl/sdl_platform.h"
#include "runtime/sdl/text_cache.h"
#include "runtime/sdl/texture_copy.h"
#include "runtime/shown.h"

namespace vk {
namespace {

int roundi(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

TextCache::TextCache(const Catalogue& catalogue, std::string assets, bool enabled)
    : assets_(std::move(assets)), enabled_(enabled) {
  for (const FontInfo& f : catalogue.fonts) {
    if (f.number < 0) continue;
    if (static_cast<size_t>(f.number) >= fonts_.size())
      fonts_.resize(static_cast<size_t>(f.number) + 1);
    fonts_[static_cast<size_t>(f.number)].info = &f;
  }
}

TextCache::~TextCache() { dropAll(); }

void TextCache::free(Entry& e) {
  for (Line& l : e.lines) {
    if (l.texture) SDL_DestroyTexture(l.texture);
    if (l.surface) SDL_FreeSurface(l.surface);
  }
}

void TextCache::dropAll() {
  for (FontSlot& f : fonts_) {
    if (f.font) TTF_CloseFont(f.font);
    if (f.outlined) TTF_CloseFont(f.outlined);
    f.font = f.outlined = nullptr;
    f.tried = false;
  }
  for (auto& [key, entry] : texts_) free(entry);
  texts_.clear();
}

TextCache::FontSlot* TextCache::font(int number, double rasterScale) {
  if (!enabled_) return nullptr;
  if (number < 0 || static_cast<size_t>(number) >= fonts_.size() ||
      !fonts_[static_cast<size_t>(number)].info) {
    if (warnedFonts_.insert(number).second)
      sdlWarn("font number " + std::to_string(number) +
              " is not in the catalogue; its texts are not drawn");
    return nullptr;
  }
  FontSlot& f = fonts_[static_cast<size_t>(number)];
  if (f.tried) return f.font ? &f : nullptr;
  f.tried = true;
  const std::string path = assets_ + "fonts/" + f.info->face;
  const int size = std::max(1, roundi(f.info->size * rasterScale));
  f.font = TTF_OpenFont(path.c_str(), size);
  if (f.font && f.info->outline > 0 && (f.outlined = TTF_OpenFont(path.c_str(), size)))
    TTF_SetFontOutline(f.outlined, std::max(1, roundi(f.info->outline * rasterScale)));
  if (!f.font && !f.warned) {
    f.warned = true;
    sdlWarn("cannot load font " + path + " (" + TTF_GetError() + "); its texts are not drawn");
  }
  return f.font ? &f : nullptr;
}

const void* TextCache::use(std::string_view s, int number, Color color, double rasterScale,
                           std::uint64_t frame) {
  keyBuffer_.clear();
  keyBuffer_.append(reinterpret_cast<const char*>(&number), sizeof number);
  keyBuffer_.push_back(static_cast<char>(color.r));
  keyBuffer_.push_back(static_cast<char>(color.g));
  keyBuffer_.push_back(static_cast<char>(color.b));
  keyBuffer_.push_back(static_cast<char>(color.a));
  keyBuffer_.append(s);
  if (auto it = texts_.find(keyBuffer_); it != texts_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  FontSlot* f = font(number, rasterScale);
  if (!f) return nullptr;
  Entry entry;
  entry.lastUsed = frame;
  entry.skip = TTF_FontLineSkip(f->font);
  entry.color = color;
  for (std::string_view line : splitLines(s)) {
    Line l;
    if (!line.empty()) {
      std::string z(line);
      // Only the pixels now: the texture is made when the frame is rendered.
      if ((l.surface = renderLine(*f, z.c_str(), color, l.inset))) {
        l.width = l.surface->w;
        l.height = l.surface->h;
      }
    }
    entry.lines.push_back(l);
  }
  return &texts_.emplace(keyBuffer_, std::move(entry)).first->second;
}

// A line of text; a display face gets its outline, and the outline again as a soft drop shadow,
// under the letters. The letters keep their place: the outline grows the line by its width on
// every side, which the drawing takes back off.
SDL_Surface* TextCache::renderLine(FontSlot& f, const char* line, Color color, int& inset) {
  inset = 0;
  const SDL_Color fg{color.r, color.g, color.b, 255};
  SDL_Surface* fill = TTF_RenderUTF8_Blended(f.font, line, fg);
  if (!fill || !f.outlined) return fill;
  const Color oc = f.info->outlineColor;
  SDL_Surface* ring = TTF_RenderUTF8_Blended(f.outlined, line, SDL_Color{oc.r, oc.g, oc.b, 255});
  if (!ring) return fill;
  const int o = TTF_GetFontOutline(f.outlined);
  const int drop = o;  // the shadow falls down and to the right by one more outline width
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ring->w + drop, ring->h + drop, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(ring, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_Rect shadow{drop, drop, ring->w, ring->h};
    SDL_SetSurfaceAlphaMod(ring, 140);
    SDL_BlitSurface(ring, nullptr, out, &shadow);
    SDL_SetSurfaceAlphaMod(ring, 255);
    SDL_Rect edge{0, 0, ring->w, ring->h};
    SDL_BlitSurface(ring, nullptr, out, &edge);
    SDL_Rect letters{o, o, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, out, &letters);
  }
  SDL_FreeSurface(ring);
  if (!out) return fill;
  SDL_FreeSurface(fill);
  inset = o;
  return out;
}

bool TextCache::evict(std::uint64_t frame) {
  bool any = false;
  vk::evictTexts(texts_, frame, [&any](Entry& e) {
    free(e);
    any = true;
  });
  return any;
}

void TextCache::render(SDL_Renderer* renderer, const void* item, Align align, double x, double y,
                       double scale, double rasterScale) {
  auto* entry = static_cast<Entry*>(const_cast<void*>(item));
  const double k = scale / rasterScale;  // 1 unless the window is being resized
  const double skip = entry->skip * k;
  const double anchorX = x * scale;
  double top = y * scale;
  for (Line& l : entry->lines) {
    if (l.surface) {
      l.texture = SDL_CreateTextureFromSurface(renderer, l.surface);
      SDL_FreeSurface(l.surface);
      l.surface = nullptr;
      if (l.texture) {
        SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(l.texture, entry->color.a);
      }
    }
    if (l.texture)
      copyTexture(renderer, l.texture, {0, 0, l.width, l.height},
                  lineRect(l, align, anchorX, top, k));
    top += skip;
  }
}

SDL_Rect TextCache::lineRect(const Line& l, Align align, double anchorX, double top, double k) {
  const double w = l.width * k;
  // The letters, not the outline round them, stand on the anchor.
  const double letters = (l.width - 3 * l.inset) * k, inset = l.inset * k;
  double left = anchorX - inset;
  if (align == Align::Center) left -= letters / 2;
  if (align == Align::Right) left -= letters;
  const int x0 = roundi(left), y0 = roundi(top - inset);
  return {x0, y0, roundi(left + w) - x0, roundi(top + l.height * k) - y0};
}

SDL_Rect TextCache::place(const void* item, Align align, double x, double y, double scale,
                          double rasterScale) const {
  const auto* entry = static_cast<const Entry*>(item);
  const double k = scale / rasterScale;
  double top = y * scale;
  SDL_Rect all{0, 0, 0, 0};
  for (const Line& l : entry->lines) {
    if (l.width > 0 && l.height > 0) {
      const SDL_Rect r = lineRect(l, align, x * scale, top, k);
      if (all.w == 0)
        all = r;
      else
        SDL_UnionRect(&all, &r, &all);
    }
    top += entry->skip * k;
  }
  return all;
}

}  // namespace vk
