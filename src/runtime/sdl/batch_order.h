// The order a frame's copies are drawn in, regrouped so that copies of one image follow each
// other without changing the picture: free of SDL so that it is tested on its own.
#pragma once

#include <cstddef>
#include <vector>

namespace vk {

struct Copy {
  const void* image;  // copies of one image share it; nullptr for one that never moves (a text)
  int x, y, w, h;     // the pixels it covers
};

// The indices of `copies` in the order to draw them. A copy moves back to just after the last
// earlier copy of its own image when it covers none of the copies drawn between (those it would
// now be drawn under never showed over it, so the picture is the same); otherwise, and for one
// without an image, it stays after everything before it. `order` and `placed` are the caller's,
// to reuse their memory.
void batchOrder(const std::vector<Copy>& copies, std::vector<Copy>& placed,
                std::vector<size_t>& order);

}  // namespace vk
