// Random source implementations: unbiased uniform draws and a scripted source for tests.
#include "runtime/random.h"

#include <chrono>
#include <stdexcept>

namespace vk {

std::uint32_t SeededRandom::upTo(std::uint32_t n) {
  const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  // Reject the top sliver of the 64-bit space that would favour small values.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range + 1) % range;
  std::uint64_t v;
  do {
    v = engine_();
  } while (v > limit);
  return static_cast<std::uint32_t>(v % range);
}

std::uint32_t ScriptedRandom::upTo(std::uint32_t n) {
  if (queue_.empty()) return fallback_.upTo(n);
  std::uint32_t v = queue_.front();
  queue_.pop_front();
  if (v > n) throw std::out_of_range("scripted random value above its range");
  return v;
}

std::uint64_t clockSeed() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::uint64_t x = static_cast<std::uint64_t>(now);
  // splitmix64, so that close clock readings give unrelated seeds
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace vk
