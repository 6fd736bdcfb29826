// The save store: the game's copy of its file, safe replaces, one message for failures.
#include "runtime/save_store.h"

#include <cstdio>
#include <utility>

#include "runtime/file_replace.h"
#include "runtime/program_name.h"

namespace vk {

void saySkipped(const IniStore& store) {
  if (store.skipped() == 0) return;
  constexpr std::uint64_t kMiB = 1 << 20;
  std::fprintf(stderr,
               "%s%s is larger than the %llu MiB the game reads of it; the rest (%llu MiB) is "
               "skipped, and the game's next write of the file leaves it out.\n",
               messagePrefix().c_str(), store.path().c_str(),
               static_cast<unsigned long long>(IniStore::kReadLimit / kMiB),
               static_cast<unsigned long long>((store.skipped() + kMiB - 1) / kMiB));
}

SaveStore::SaveStore(std::string path, FileSystem& files, std::string title)
    : path_(std::move(path)), files_(&files), title_(std::move(title)) {}

void SaveStore::useFiles(FileSystem& files) {
  files_ = &files;
  copy_.reset();  // its file calls were the old layer's
}

const IniStore& SaveStore::current() {
  if (memory_) return *memory_;
  if (copy_) {
    if (files_->info(path_) == copy_->file()) return *copy_;
    if (ownCopy_) {
      changed_ = true;
      return *copy_;
    }
  }
  IniStore store(path_, *files_);
  if (store.skipped() > 0 && !saidSkipped_) {
    saidSkipped_ = true;
    saySkipped(store);
  }
  if (knownKey_ && store.dropUnknownBeyond(unknownLimit_, knownKey_) > 0 && !saidDropped_) {
    saidDropped_ = true;
    std::fprintf(stderr,
                 "%sthe save file %s holds more than %zu KiB of lines the game does "
                 "not use; only the first %zu KiB of them are kept.\n",
                 messagePrefix().c_str(), path_.c_str(), unknownLimit_ / 1024,
                 unknownLimit_ / 1024);
  }
  if (!seen_) {
    seen_ = true;
    known_ = store.file();
  }
  copy_ = std::move(store);
  return *copy_;
}

IniStore SaveStore::open() {
  if (memory_) return *memory_;
  current();
  // Lent, not copied: a copy of a file carrying a megabyte of other lines would cost more than
  // the rest of the write point. close() takes it back; a store never closed is read again.
  IniStore store = std::move(*copy_);
  copy_.reset();
  return store;
}

bool SaveStore::changedElsewhere(const IniStore& store) const {
  return !memory_ && seen_ && (changed_ || store.file() != known_);
}

bool SaveStore::close(IniStore& store) {
  bool ok = !failWrites_, replaced = false;
  if (ok && memory_) {
    *memory_ = std::move(store);
    return true;
  }
  if (ok) {
    ok = store.close();
    replaced = store.replaced() != Replaced::No;
  }
  if (replaced) {
    known_ = store.file();
    seen_ = true;
    changed_ = false;
  }
  // The store is the game's copy either way: when the old file stands, what the game meant to
  // write, so that the next write point builds on it and carries what this one could not (a game
  // of the recall, say) instead of reading the old file back. current() drops it if the file
  // changes meanwhile.
  copy_ = std::move(store);
  if (!ok && failures_++ == 0) {
    std::fprintf(stderr,
                 "%scould not write %s%s; the game goes on and the last saved copy "
                 "is kept.\n",
                 messagePrefix().c_str(), title_.c_str(), path_.c_str());
  }
  return replaced;
}

void SaveStore::limitUnknown(std::size_t bytes, IniStore::KnownKey known) {
  unknownLimit_ = bytes;
  knownKey_ = known;
}

void SaveStore::removeLeftovers() { vk::removeLeftovers(*files_, path_); }

}  // namespace vk
