// SDL2 backend, the raster cache: an SVG rasterised once at a size is kept in the user's cache
// folder, and read back at the next launch instead of rasterised again, when it still matches.
#pragma once

#include <string>

struct SDL_Surface;

namespace vk {

// The folder rasters are kept in ("" for none: the browser, or no home folder): under
// XDG_CACHE_HOME, else ~/.cache, on Windows under LOCALAPPDATA; VK_RASTER_CACHE names another
// (empty: keep none).
std::string rasterCacheFolder();

struct RasterResult {
  SDL_Surface* surface = nullptr;  // the caller's to free; nullptr on failure
  bool opaque = false;             // every pixel fully opaque
  bool fromCache = false;          // read back, not rasterised
  std::string error;               // why there is no surface
};

// The SVG at `svgPath` as w x h pixels: from `cacheFolder` when a file there holds exactly that
// SVG's raster at that size (the SVG's bytes and the pixels are checked against the sums the
// file keeps, so a changed SVG or a damaged file is never drawn), else rasterised and the cache
// file written anew (replaced in one step, so a reader never meets half of one). Without a
// cache folder it only rasterises. Safe on any thread.
RasterResult loadRaster(const std::string& svgPath, int w, int h, const std::string& cacheFolder);

}  // namespace vk
