// The save store's calls to the operating system, behind one small interface: a POSIX form, a
// Windows form, and the fault-injecting layers of the tests all stand behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// What tells one file from another, and what a rewrite must keep of it. Two reads of the same
// path give equal infos only when nobody replaced, edited or changed the permissions of the file
// in between.
struct FileInfo {
  std::uint64_t device = 0;  // with inode: which file (on Windows: volume serial and file index)
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // the last change of the contents, in nanoseconds
  std::uint32_t mode = 0;     // the permission bits (on Windows 0444 when read-only, else 0644)
  friend bool operator==(const FileInfo&, const FileInfo&) = default;
};

enum class ReadStatus { Read, Missing, Unreadable };
// Unsupported: the file system has no locks at all, so none could be taken by any copy.
enum class LockStatus { Held, Busy, Failed, Unsupported };

class FileSystem {
 public:
  // An open file, or an open lock file: a descriptor, or a HANDLE on Windows.
  using Handle = std::intptr_t;
  static constexpr Handle kNoFile = -1;

  virtual ~FileSystem() = default;

  // The regular file at path, its first `limit` bytes (info.size tells whether that is the
  // whole of it), and its info. Missing when nothing is there; Unreadable for anything else that
  // cannot be read (a folder, a pipe, no permission), and never waits on a pipe or a device in
  // the file's place.
  static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
  virtual ReadStatus read(const std::string& path, std::string& text, FileInfo& info,
                          std::size_t limit = kWhole) = 0;
  // What stands at path now, following a link as read does; nothing when nothing is there.
  virtual std::optional<FileInfo> info(const std::string& path) = 0;

  // Creates a new file at path, open for writing, only when no name at all is there (a link,
  // even a dangling one, counts as a name and is never followed). Its permission bits are mode
  // exactly, or without a mode those of a new file (0644 less the process's mask). kNoFile on
  // failure; taken then says whether another name might have worked.
  virtual Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                                 bool& taken) = 0;
  virtual bool write(Handle file, std::string_view bytes) = 0;  // all of them, or false
  virtual bool flush(Handle file) = 0;                          // to the disk itself
  virtual std::optional<FileInfo> info(Handle file) = 0;
  virtual bool close(Handle file) = 0;
  // Puts the file from in the place of to in one step, replacing a file there.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Makes the folder's names (a rename into it) last through a power cut.
  virtual bool flushFolder(const std::string& folder) = 0;

  // The names in folder, "." and ".." left out; empty when it cannot be listed.
  virtual std::vector<std::string> list(const std::string& folder) = 0;
  // Removes path only when it is a regular file: a link, a folder or a pipe stays as it is.
  virtual bool removeFile(const std::string& path) = 0;

  // Takes the one-writer lock of folder (ending in a separator) without waiting; Busy when
  // another holder has it. Nothing planted at a name in the folder, nor removed from it, can
  // take the lock away or keep it from being taken: on POSIX systems the folder itself is
  // locked; on Windows the lock file `name` in it, open so that no other process may remove
  // or rename it while held. Held for as long as the handle is open: close() lets it go, and so
  // does the end of the process. While it is held, the calls on paths in folder (folder + a
  // name, spelt as it was locked) reach the folder that was locked, whatever that path leads to
  // later: on POSIX systems through the lock's descriptor of the folder (the folder renamed and
  // another made at its name, or a link given as the folder pointed elsewhere, change nothing for
  // this copy); on Windows by the folder's final path, the folder kept from being renamed or
  // removed, and where it is moved all the same (Wine), nothing more is written there, said once.
  virtual Handle lockFolder(const std::string& folder, const std::string& name, LockStatus& status,
                            std::string& why) = 0;
};

// The operating system's own file calls.
FileSystem& systemFiles();

}  // namespace vk
