// One file of the game's in its save folder as the write points use it: read again only when it
// changed under the game, replaced safely, a failure said once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "runtime/file_system.h"
#include "runtime/ini_store.h"

namespace vk {

// Says on stderr, in one line, that a file of the game's was larger than the game reads of it
// (IniStore::kReadLimit) and that the rest was skipped; nothing when the store read it whole.
// The same line for every file of the game's.
void saySkipped(const IniStore& store);

class SaveStore {
 public:
  // title names the file in the failure's message before its path ("" for none).
  explicit SaveStore(std::string path, FileSystem& files = systemFiles(),
                     std::string title = "the save file ");

  const std::string& path() const { return path_; }
  // The file calls from now on (tests: a layer that fails on purpose).
  void useFiles(FileSystem& files);

  // The file as it stands, to read. While the file is the one the game last read or wrote,
  // that is the game's own copy and the file is not read again; after keepOwnCopy(), it is the
  // game's own copy whatever happened to the file.
  const IniStore& current();
  // The same, to change and then close(): the game's own copy is handed over, not copied.
  IniStore open();
  // Whether the file the store came from is no longer the one the game last read or wrote
  // (removed, replaced or edited meanwhile): a write must then carry everything it holds.
  bool changedElsewhere(const IniStore& store) const;
  // From now on the game's own copy, once read, is the file's truth: a file changed under the
  // game is not read again, changedElsewhere() says so, and the next close() writes the copy
  // over it. For a file the game rewrites whole at every write.
  void keepOwnCopy() { ownCopy_ = true; }
  // Replaces the file with the store. True when the file now holds it (on the disk or not
  // yet); a write that is not whole and durable counts as a failure, said once on stderr.
  bool close(IniStore& store);
  int failures() const { return failures_; }

  // Keeps the file's entries that known() does not know to their first `bytes`, from the next
  // read of the file on; more is dropped, which is said once on stderr.
  void limitUnknown(std::size_t bytes, IniStore::KnownKey known);
  // Removes what replaces cut short by a kill left in the folder (see removeLeftovers).
  void removeLeftovers();

  // From now on the store lives in memory, starting from the file as it is, and the file is
  // left alone: for tools that play games by the thousand and keep none of them.
  void keepInMemory() { memory_.emplace(open()); }
  void failWrites(bool fail) { failWrites_ = fail; }  // for tests: a full disk

 private:
  std::string path_;
  FileSystem* files_;
  std::string title_;
  std::optional<IniStore> copy_;   // the file as the game last read or wrote it
  std::optional<FileInfo> known_;  // what that file was
  bool seen_ = false;              // whether known_ has been learnt
  bool ownCopy_ = false;
  bool changed_ = false;  // with ownCopy_: the file changed under the game since known_
  std::optional<IniStore> memory_;
  std::size_t unknownLimit_ = 0;
  IniStore::KnownKey knownKey_ = nullptr;
  bool saidDropped_ = false;
  bool saidSkipped_ = false;
  bool failWrites_ = false;
  int failures_ = 0;
};

}  // namespace vk
