// Replacing a file safely in its folder, the leftovers of replaces that were cut short, and the
// one lock of a save folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/file_system.h"

namespace vk {

enum class Replaced {
  Yes,         // the new file is in place and on the disk
  NotDurable,  // in place, but the folder could not be flushed: a power cut may bring back the old
  No,          // the old file is as it was
};

// Writes text to a temporary file of its own in path's folder (a unique name, created
// exclusively, never through a link), flushes it to the disk, renames it over path and flushes
// the folder. mode: the permission bits the new file gets (nothing: those of a new file). On
// success written is the new file's info; whatever fails, no temporary file stays behind.
Replaced replaceFile(FileSystem& files, const std::string& path, std::string_view text,
                     std::optional<std::uint32_t> mode, FileInfo& written);

// Whether name is one of replaceFile's temporary names for the file fileName.
bool isTemporaryOf(std::string_view fileName, std::string_view name);
// Removes the temporary files of path's replaces that a killed run left; only regular files,
// never through a link. Call it only while holding the folder's lock, or another copy's write
// in progress could lose its file.
void removeLeftovers(FileSystem& files, const std::string& path);

// path's folder with a trailing separator ("./" when path has none), and its last name.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

// The lock of a save folder, held from its taking to the end of the object (or the process):
// one copy of the game at a time writes there, whatever file it writes.
class FolderLock {
 public:
  // Takes the lock of folder; name is the lock file where one is needed (the program names it;
  // see FileSystem::lockFolder).
  FolderLock(FileSystem& files, const std::string& folder, const std::string& name);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  LockStatus status() const { return status_; }
  const std::string& why() const { return why_; }  // when not Held
  // What the start-up makes of it: "" when the game may run (the lock held, or a file system
  // without locks, which is said once on stderr), otherwise why it must not, to exit with.
  std::string refusal() const;

 private:
  FileSystem& files_;
  std::string folder_;
  FileSystem::Handle handle_ = FileSystem::kNoFile;
  LockStatus status_ = LockStatus::Failed;
  std::string why_;
};

}  // namespace vk
