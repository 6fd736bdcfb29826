// KenoWorld: the save file's door, which never stops the game when a write fails.
#include "state/keno_world.h"

#include "runtime/file_replace.h"
#include "state/save_file.h"

namespace vk {

KenoWorld::KenoWorld(Platform& platform, RandomSource& random, Catalogue catalogue,
                     std::vector<ScreenDef> screens, std::string savePath)
    : World(platform, random, catalogue, std::move(screens)), save_(std::move(savePath)) {}

void KenoWorld::closeStore(IniStore& store) {
  if (!save_.close(store)) return;
  gamesSaved = countedGames(state_);
  platform().saveWritten();
}

void KenoWorld::keepSaveInMemory() {
  keepInMemory_ = true;
  save_.keepInMemory();
  for (auto& [name, store] : beside_) store.keepInMemory();
}

void KenoWorld::failSaveWrites(bool fail) {
  failWrites_ = fail;
  save_.failWrites(fail);
  for (auto& [name, store] : beside_) store.failWrites(fail);
}

void KenoWorld::useFiles(FileSystem& files) {
  files_ = &files;
  save_.useFiles(files);
  for (auto& [name, store] : beside_) store.useFiles(files);
}

std::string KenoWorld::besideSave(std::string_view name) const {
  return folderOf(save_.path()) + std::string(name);
}

SaveStore& KenoWorld::fileStore(std::string_view name) const {
  auto it = beside_.find(name);
  if (it != beside_.end()) return it->second;
  SaveStore& store =
      beside_.try_emplace(std::string(name), besideSave(name), *files_, "").first->second;
  // What a killed run left of this file's replaces goes at its first use, as the save file's
  // goes at the start-up.
  store.removeLeftovers();
  store.keepOwnCopy();
  store.failWrites(failWrites_);
  if (keepInMemory_) store.keepInMemory();
  return store;
}

const IniStore& KenoWorld::currentFile(std::string_view name) const {
  return fileStore(name).current();
}

IniStore KenoWorld::openFile(std::string_view name) const { return fileStore(name).open(); }

bool KenoWorld::fileChangedElsewhere(const IniStore& store, std::string_view name) const {
  return fileStore(name).changedElsewhere(store);
}

bool KenoWorld::closeFile(IniStore& store, std::string_view name) {
  const bool replaced = fileStore(name).close(store);
  if (replaced) platform().saveWritten();
  return replaced;
}

}  // namespace vk
