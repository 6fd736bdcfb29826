// The budgets measured inside the benchmark itself: the headless frame, a bare draw sampler and
// one save-file write point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vk::bench {

// CPU seconds of one headless frame of the game screen during a draw, drawing recorded (the
// median of several runs of `frames` frames); saves go to saveFolder.
double headlessFrameSeconds(const std::string& saveFolder, int frames);

// Games a second of the least a keno simulation must do: 20 numbers of 80 drawn with the game's
// random source, and the hits on five marked spots counted.
double samplerGamesPerSecond();

// One write point of the game (the save file opened, one key written, the file replaced through
// an exclusive temporary, flushed to disk, the folder flushed), the median of `count`, in
// saveFolder, which is locked as the game locks it; with junkBytes, the file starts with that
// many bytes of lines the game does not use. Beside it, interleaved so that both meet the same
// disk, the replace a write point made before: the same text to one fixed temporary name,
// created and truncated, flushed and renamed over a file of its own, the folder left unflushed.
struct WritePoint {
  double seconds = 0;
  double before = 0;
};
WritePoint writePointSeconds(const std::string& saveFolder, int count, std::size_t junkBytes = 0);
// A settlement's two writes, the recall (full, 25 games) and then the save file, median of count;
// beside it, in the same run, the save file's write alone, and the two writes as they were made
// before the game held its record typed (the record read back from its file's INI copy, edited,
// then written).
struct SettlementWrites {
  double seconds = 0;
  double saveOnly = 0;
  double asBefore = 0;
};
SettlementWrites settlementWritesSeconds(const std::string& saveFolder, int count);

}  // namespace vk::bench
