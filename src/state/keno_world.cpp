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

std::string KenoWorld::besideSave(std::string_view name) const {
  const size_t slash = savePath_.find_last_of('/');
  return (slash == std::string::npos ? std::string() : savePath_.substr(0, slash + 1)) +
         std::string(name);
}

IniStore KenoWorld::openFile(std::string_view name) const {
  if (keepInMemory_) {
    auto it = memoryFiles_.find(name);
    return it != memoryFiles_.end() ? it->second : IniStore(besideSave(name));
  }
  return IniStore(besideSave(name));
}

bool KenoWorld::closeFile(IniStore& store, std::string_view name) {
  bool ok = !failWrites_;
  if (ok && keepInMemory_)
    memoryFiles_.insert_or_assign(std::string(name), std::move(store));
  else if (ok)
    ok = store.close();
  if (ok) {
    platform().saveWritten();
    return true;
  }
  if (failedFiles_.emplace(name).second) {
    std::fprintf(stderr,
                 "Velmora Keno: could not write %s; the game goes on and the last saved copy is "
                 "kept.\n",
                 besideSave(name).c_str());
  }
  return false;
}

}  // namespace vk
