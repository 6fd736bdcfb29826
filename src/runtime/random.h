// The random source: the only way the game draws numbers.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace vk {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number uniformly from 0 to n inclusive.
  virtual std::uint32_t upTo(std::uint32_t n) = 0;
  virtual void seed(std::uint64_t value) = 0;
};

// A 64-bit Mersenne Twister with rejection sampling, so every n is free of modulo bias.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) : engine_(seed) {}
  std::uint32_t upTo(std::uint32_t n) override;
  void seed(std::uint64_t value) override { engine_.seed(value); }

 private:
  std::mt19937_64 engine_;
};

// For tests: hands out the queued values (each must be within 0..n), then
// falls back to a seeded generator.
class ScriptedRandom final : public RandomSource {
 public:
  std::uint32_t upTo(std::uint32_t n) override;
  void seed(std::uint64_t) override {}
  void push(std::uint32_t value) { queue_.push_back(value); }
  // Queues board numbers 1..80 for draws and quick picks (upTo(79) + 1).
  void pushNumbers(std::initializer_list<int> numbers) {
    for (int k : numbers) push(static_cast<std::uint32_t>(k - 1));
  }
  size_t pending() const { return queue_.size(); }

 private:
  std::deque<std::uint32_t> queue_;
  SeededRandom fallback_{12345};
};

// An unpredictable seed from the clock.
std::uint64_t clockSeed();

}  // namespace vk
