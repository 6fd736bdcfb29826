// Which entries the SDL backend's cache of text textures lets go at the end of a frame. A template
// over the cache's map, free of SDL, so that the rule is tested on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vk {

struct TextCacheLimits {
  std::uint64_t idleFrames = 300;  // an entry unused this long goes at the next sweep
  std::uint64_t sweepEvery = 60;   // frames between sweeps
  size_t most = 1024;              // never more entries than this at the end of a frame...
  size_t trimTo = 768;             // ...the least recently used go until about this many are left
};

// Drops, through drop(entry), the entries of `entries` (a map whose values have a lastUsed frame)
// that the limits let go at the end of frame `frame`. What this frame used always stays.
template <class Map, class Drop>
void evictTexts(Map& entries, std::uint64_t frame, Drop drop, const TextCacheLimits& limits = {}) {
  const bool sweep = frame % limits.sweepEvery == 0;
  if (!sweep && entries.size() <= limits.most) return;
  if (sweep) {
    for (auto it = entries.begin(); it != entries.end();) {
      if (frame - it->second.lastUsed >= limits.idleFrames) {
        drop(it->second);
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (entries.size() > limits.most) {
    std::vector<std::uint64_t> ages;
    ages.reserve(entries.size());
    for (auto& [key, e] : entries) ages.push_back(e.lastUsed);
    const size_t remove = entries.size() - limits.trimTo;
    std::nth_element(ages.begin(), ages.begin() + static_cast<long>(remove - 1), ages.end());
    const std::uint64_t cutoff = ages[remove - 1];
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.lastUsed <= cutoff && it->second.lastUsed != frame) {
        drop(it->second);
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace vk
