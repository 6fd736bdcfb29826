// KenoWorld: the engine's world with the game's one GameState and the save file; KenoObject,
// the base of the game's objects, which reach both through it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ini_store.h"
#include "runtime/object.h"
#include "runtime/save_store.h"
#include "runtime/world.h"
#include "state/game_state.h"
#include "state/news.h"

namespace vk {

struct Recall;  // the game's recall record (game/recall.h)

class KenoWorld : public World {
 public:
  KenoWorld(Platform& platform, RandomSource& random, Catalogue catalogue,
            std::vector<ScreenDef> screens, std::string savePath);

  GameState& state() { return state_; }
  const GameState& state() const { return state_; }

  // The save file: open, write, close within one callback. A failed close keeps
  // the old file, keeps the game running and is reported once on stderr.
  const std::string& savePath() const { return save_.path(); }
  SaveStore& saveStore() { return save_; }
  IniStore openStore() { return save_.open(); }
  void closeStore(IniStore& store);
  // From now on the write points keep the store in memory, starting from the file as it is,
  // instead of replacing the file: for tools that play games by the thousand and keep none of
  // them, where the flush of every write would cost more than the game. The file is left alone.
  void keepSaveInMemory();
  bool keepsSaveInMemory() const { return keepInMemory_; }
  void failSaveWrites(bool fail);  // for tests: a full disk
  // The file calls of the save file and of every file beside it from now on (tests: a layer
  // that fails on purpose).
  void useFiles(FileSystem& files);
  int saveFailures() const { return save_.failures(); }

  // Tells the listener what just happened (the words a listening player hears).
  void tell(News news) {
    if (newsListener_) newsListener_(*this, news);
  }
  void setNewsListener(void (*listen)(KenoWorld& world, News news)) { newsListener_ = listen; }
  // Whether an amount has been held at the largest the save file keeps (said once).
  bool saidCapped = false;
  // The program sets it before the launch: the start-up's corrections of missing settings are
  // then written once, after the first frame is on screen (writeLaunchSettings), not one write
  // each before it. Meanwhile any other write carries them.
  bool deferLaunchWrites = false;
  std::vector<std::int64_t GameState::*> launchWrites;
  // The games the save file counts as far as the game knows: as the launch found them, then as
  // its last write that reached the file left them. The recall keeps every game beyond them
  // until the save file takes it, so that a launch can leave out exactly the games it never
  // took.
  std::int64_t gamesSaved = 0;
  // The file calls' reasons the recall's writer has said a file was changed under it, so that
  // each is said once.
  std::optional<FileInfo> saidChanged;
  // While a round's balls are drawn and it is not yet settled: the balance its stake was taken
  // from, so that leaving the game screen then records the round as left (see recordLeftRound).
  std::optional<Cents> drawingFrom;
  // The game's own recall record, typed, once the game has read it: each write point edits it and
  // writes it, never reading its file's text back. Made and read by the game's recall code.
  std::unique_ptr<Recall, void (*)(Recall*)> recall{nullptr, nullptr};

  // Another file of the game's in the save file's folder, through the same store: the same safe
  // replace, kept in memory alongside the save file, failures said once per file on stderr. The
  // game holds its own copy of each (see SaveStore::keepOwnCopy): a file changed under the game
  // is written over whole at its next write.
  std::string besideSave(std::string_view name) const;
  const IniStore& currentFile(std::string_view name) const;
  IniStore openFile(std::string_view name) const;
  bool fileChangedElsewhere(const IniStore& store, std::string_view name) const;
  // False when the file could not be replaced (it is then as it was).
  bool closeFile(IniStore& store, std::string_view name);

 private:
  SaveStore& fileStore(std::string_view name) const;

  GameState state_;
  void (*newsListener_)(KenoWorld& world, News news) = nullptr;
  SaveStore save_;
  bool keepInMemory_ = false;
  bool failWrites_ = false;
  FileSystem* files_ = &systemFiles();
  // The other files beside the save file, each made at its first use.
  mutable std::map<std::string, SaveStore, std::less<>> beside_;
};

// Every object of the game lives in a KenoWorld: the game builds no other world.
class KenoObject : public Object {
 public:
  KenoWorld& world() const { return static_cast<KenoWorld&>(Object::world()); }
  GameState& state() const { return world().state(); }
  // The parts of the state, for an object that needs only one; the const ones for drawing.
  Settings& settings() const { return state(); }
  Wallet& wallet() const { return state(); }
  const Statistics& stats() const { return state(); }
  BoardDraw& board() const { return state(); }
  const RoundRecord& round() const { return state(); }
};

}  // namespace vk
