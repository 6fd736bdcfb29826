// KenoWorld: the save file's door, which never stops the game when a write fails.
#include "state/keno_world.h"

#include <cstdio>

namespace vk {

KenoWorld::KenoWorld(Platform& platform, RandomSource& random, Catalogue catalogue,
                     std::vector<ScreenDef> screens, std::string savePath)
    : World(platform, random, catalogue, std::move(screens)), savePath_(std::move(savePath)) {}

void KenoWorld::closeStore(IniStore& store) {
  bool ok = !failWrites_;
  if (ok && memoryStore_)
    *memoryStore_ = std::move(store);
  else if (ok)
    ok = store.close();
  if (ok) {
    platform().saveWritten();
    return;
  }
  if (saveFailures_++ == 0) {
    std::fprintf(stderr,
                 "Velmora Keno: could not write the save file %s; the game goes on and the "
                 "last saved file is kept.\n",
                 savePath_.c_str());
  }
}

}  // namespace vk
