// Copies of one image drawn together where nothing between them shows over them.
#include "runtime/sdl/batch_order.h"

namespace vk {
namespace {

bool overlap(const Copy& a, const Copy& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
         a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void batchOrder(const std::vector<Copy>& copies, std::vector<Copy>& placed,
                std::vector<size_t>& order) {
  placed.clear();
  order.clear();
  for (size_t i = 0; i < copies.size(); ++i) {
    const Copy& c = copies[i];
    size_t at = placed.size();
    for (size_t j = placed.size(); c.image && j-- > 0;) {
      if (placed[j].image == c.image) {
        at = j + 1;
        break;
      }
      if (overlap(placed[j], c)) break;
    }
    placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(at), c);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), i);
  }
}

}  // namespace vk
