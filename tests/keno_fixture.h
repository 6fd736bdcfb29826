// A game on the game screen, with helpers to bet, mark spots and force a draw.
#pragma once

#include <vector>

#include "bonus/curtains.h"
#include "game/draw.h"
#include "game/round.h"
#include "game/settlement.h"
#include "harness.h"

namespace vk::test {

struct KenoGame : Game {
  explicit KenoGame(int speed = 3, const std::string& saveText = "", bool writeSave = false)
      : Game(saveText, writeSave) {
    g().speedpick = speed;
    tap("Go");
    platform->clearSounds();
  }
  void bet(int credits) {
    for (int i = 0; i < credits; ++i) tap("BetOne");
  }
  void mark(std::initializer_list<int> numbers) {
    for (int k : numbers) tap("Normal" + std::to_string(k));
  }
  void markFirst(int spots) {
    for (int k = 1; k <= spots; ++k) tap("Normal" + std::to_string(k));
  }
  // Twenty balls for spots 1..spots marked: `hits` of them hit; the last ball is a hit when asked.
  static std::vector<int> drawFor(int hits, bool lastHits) {
    std::vector<int> hitBalls, misses, draw;
    for (int k = 1; k <= hits; ++k) hitBalls.push_back(k);
    for (int k = 61; static_cast<int>(misses.size()) < 20 - hits; ++k) misses.push_back(k);
    if (lastHits && hits > 0) {
      draw = misses;
      draw.insert(draw.end(), hitBalls.begin(), hitBalls.end());
    } else {
      draw = hitBalls;
      draw.insert(draw.end(), misses.begin(), misses.end());
    }
    return draw;
  }
  void queue(const std::vector<int>& balls) {
    for (int k : balls) random.push(static_cast<std::uint32_t>(k - 1));
  }
  // START, then frames until the game is settled or the bonus curtain is sent.
  void playDraw(const std::vector<int>& balls) {
    queue(balls);
    tap("StartRoll");
    until([&] { return g().ispicking() == 0 || world->exists<CurtainHalf>(); });
  }
};

}  // namespace vk::test
