// The text cache's eviction: idle entries go at a sweep, a full cache drops its least recently
// used, and nothing the current frame drew is ever dropped.
#include "runtime/sdl/text_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace vk {
namespace {

struct Entry {
  std::uint64_t lastUsed = 0;
  std::string name;
};

// A sweep every 5 frames lets entries idle for 10 go; more than 4 entries are trimmed to 2.
const TextCacheLimits kLimits{10, 5, 4, 2};

struct Cache {
  explicit Cache(std::map<std::string, std::uint64_t> used) {
    for (auto& [name, frame] : used) entries[name] = {frame, name};
  }
  // The names dropped at the end of `frame`; each must leave the map as it is dropped.
  std::set<std::string> evict(std::uint64_t frame) {
    std::set<std::string> dropped;
    evictTexts(
        entries, frame,
        [&](Entry& e) { EXPECT_TRUE(dropped.insert(e.name).second) << e.name << " dropped twice"; },
        kLimits);
    for (const std::string& name : dropped) EXPECT_EQ(entries.count(name), 0u) << name;
    return dropped;
  }
  std::map<std::string, Entry> entries;
};

using Names = std::set<std::string>;

TEST(TextCache, IdleEntriesGoOnlyAtASweep) {
  Cache c({{"old", 0}, {"older", 1}, {"recent", 8}});
  EXPECT_EQ(c.evict(13), Names{}) << "no sweep, and not full";
  EXPECT_EQ(c.evict(15), (Names{"old", "older"}));  // 15 and 14 frames idle; 7 is not enough
  EXPECT_EQ(c.evict(19), Names{}) << "idle for 11 frames, but no sweep";
  EXPECT_EQ(c.evict(20), Names{"recent"});
}

TEST(TextCache, AFullCacheDropsTheLeastRecentlyUsedAtOnce) {
  Cache c({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 6}});
  EXPECT_EQ(c.evict(6), (Names{"a", "b", "c"}));  // five of at most four: down to two
  EXPECT_EQ(c.entries.size(), 2u);
}

TEST(TextCache, WhatThisFrameDrewStaysEvenInAFullCache) {
  Cache c({{"a", 7}, {"b", 7}, {"c", 7}, {"d", 7}, {"e", 7}, {"old", 2}});
  EXPECT_EQ(c.evict(7), Names{"old"});
  EXPECT_EQ(c.entries.size(), 5u);
}

TEST(TextCache, EntriesAsOldAsTheCutOffAllGo) {
  Cache c({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 3}});
  EXPECT_EQ(c.evict(3), (Names{"a", "b", "c", "d"}));
}

}  // namespace
}  // namespace vk
