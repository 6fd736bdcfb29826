// The frame times the game and the floor write with --frame-times, read and summed up: what a
// ball's frame of a draw costs, split into the program's own part and the renderer's.
#pragma once

#include <string>
#include <vector>

namespace vk::bench {

struct DrawFrames {
  std::vector<double> ballOwn;       // each ball's frame: the program's own milliseconds
  std::vector<double> ballRenderer;  // ...and the renderer's (the canvas drawn and shown)
  std::vector<double> draw;          // every frame while balls come out, both parts together
  size_t sprites = 0, texts = 0;     // drawn in a ball's frame (the most seen)
};

// Adds the frames of one file ("frame ball sprites texts own_ms renderer_ms" a line) to `into`:
// a ball's frame is one whose ball count differs from the frame before; frames before the first
// ball (the start-up and the bet) count for nothing. False when the file holds no ball.
bool addDrawFrames(const std::string& path, DrawFrames& into);

double mean(const std::vector<double>& v);
double percentile(std::vector<double> v, double p);  // p in 0..1, nearest rank
double largest(const std::vector<double>& v);

}  // namespace vk::bench
