// The save store's file calls on POSIX systems (Linux, macOS, the browser's file system).
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/file_system.h"

namespace vk {
namespace {

FileInfo infoOf(const struct stat& st) {
  FileInfo i;
  i.device = static_cast<std::uint64_t>(st.st_dev);
  i.inode = static_cast<std::uint64_t>(st.st_ino);
  i.size = static_cast<std::uint64_t>(st.st_size);
#ifdef __APPLE__
  i.modified =
      static_cast<std::int64_t>(st.st_mtimespec.tv_sec) * 1000000000 + st.st_mtimespec.tv_nsec;
#else
  i.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
  i.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
  return i;
}

int fd(FileSystem::Handle h) { return static_cast<int>(h); }

// A name in a folder as the calls take it: the folder's descriptor (or the working folder's) and
// the name in it.
struct At {
  int folder;
  std::string name;
};

class PosixFiles final : public FileSystem {
 public:
  ReadStatus read(const std::string& path, std::string& text, FileInfo& info,
                  std::size_t limit) override {
    const At at = where(path);
    // Non-blocking, so a pipe or a device in the file's place cannot hang the game.
    const int f = ::openat(at.folder, at.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (f < 0)
      return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat st;
    bool ok = ::fstat(f, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
      info = infoOf(st);
      text.reserve(std::min(static_cast<size_t>(st.st_size), limit));
    }
    char buf[1 << 16];
    while (ok && text.size() < limit) {
      const ssize_t n = ::read(f, buf, std::min(sizeof buf, limit - text.size()));
      if (n > 0) {
        text.append(buf, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        ok = false;
      }
    }
    ::close(f);
    return ok ? ReadStatus::Read : ReadStatus::Unreadable;
  }

  std::optional<FileInfo> info(const std::string& path) override {
    const At at = where(path);
    struct stat st;
    if (::fstatat(at.folder, at.name.c_str(), &st, 0) != 0) return std::nullopt;
    return infoOf(st);
  }

  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    // O_EXCL with O_CREAT fails on any name that is there, a link included; O_NOFOLLOW says so
    // again for systems that would follow a link's last component.
    const At at = where(path);
    const int f =
        ::openat(at.folder, at.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 mode ? 0600 : 0644);
    taken = f < 0 && errno == EEXIST;
    if (f < 0) return kNoFile;
    // A file system without permission bits refuses this; the rewrite goes on all the same.
    if (mode) (void)::fchmod(f, static_cast<mode_t>(*mode));
    return f;
  }

  bool write(Handle file, std::string_view bytes) override {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(fd(file), p, left);
      if (n > 0) {
        p += n;
        left -= static_cast<size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        return false;
      }
    }
    return true;
  }

  bool flush(Handle file) override {
#ifdef __APPLE__
    // fsync only reaches the drive's cache on macOS.
    if (::fcntl(fd(file), F_FULLFSYNC) == 0) return true;
#endif
    return ::fsync(fd(file)) == 0;
  }

  std::optional<FileInfo> info(Handle file) override {
    struct stat st;
    if (::fstat(fd(file), &st) != 0) return std::nullopt;
    return infoOf(st);
  }

  bool close(Handle file) override {
    std::erase_if(locked_, [&](const Locked& l) { return l.handle == fd(file); });
    return ::close(fd(file)) == 0;
  }

  bool rename(const std::string& from, const std::string& to) override {
    const At a = where(from), b = where(to);
    return ::renameat(a.folder, a.name.c_str(), b.folder, b.name.c_str()) == 0;
  }

  bool flushFolder(const std::string& folder) override {
    if (const Locked* l = lockedAt(folder)) return ::fsync(l->handle) == 0;
    const int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return false;
    const bool ok = ::fsync(d) == 0;
    ::close(d);
    return ok;
  }

  std::vector<std::string> list(const std::string& folder) override {
    std::vector<std::string> names;
    const Locked* l = lockedAt(folder);
    // A descriptor of its own for the listing: one shared with the lock would share its place.
    const int f = l != nullptr ? ::openat(l->handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                               : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f < 0) return names;
    DIR* d = ::fdopendir(f);
    if (!d) {
      ::close(f);
      return names;
    }
    while (const dirent* e = ::readdir(d)) {
      const std::string_view n = e->d_name;
      if (n != "." && n != "..") names.emplace_back(n);
    }
    ::closedir(d);
    return names;
  }

  bool removeFile(const std::string& path) override {
    const At at = where(path);
    struct stat st;
    if (::fstatat(at.folder, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
      return false;
    return ::unlinkat(at.folder, at.name.c_str(), 0) == 0;
  }

  Handle lockFolder(const std::string& folder, const std::string& /*name*/, LockStatus& status,
                    std::string& why) override {
    // The folder itself, so name goes unused: a lock file in it could be replaced by a pipe, a link
    // or a folder, or removed while held, and a second copy would then lock a file of its own. A
    // folder reached through a link is the same folder, so both paths share the one lock; a
    // read-only folder locks as well as any.
    const int f = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f < 0) {
      status = LockStatus::Failed;
      why = std::strerror(errno);
      return kNoFile;
    }
    // flock, not fcntl: an fcntl lock would go when any descriptor of the folder in this
    // process closes, and cannot be taken on a folder at all.
    while (::flock(f, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK)
        status = LockStatus::Busy;
      else if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP)
        status = LockStatus::Unsupported;
      else
        status = LockStatus::Failed;
      why = std::strerror(errno);
      ::close(f);
      return kNoFile;
    }
    status = LockStatus::Held;
    locked_.push_back({folder, f});
    return f;
  }

 private:
  // A locked folder: its files are reached through the descriptor that holds the lock, not by
  // its path again, so whatever is moved or re-linked to that path meanwhile (the folder renamed
  // and another made in its place, a link given as the save folder pointed elsewhere) the game
  // goes on reading and writing the folder it locked, and never another copy's.
  struct Locked {
    std::string folder;  // as it was locked, ending in a separator
    int handle;
  };
  const Locked* lockedAt(const std::string& folder) const {
    for (const Locked& l : locked_)
      if (l.folder == folder) return &l;
    return nullptr;
  }
  At where(const std::string& path) const {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos)
      if (const Locked* l = lockedAt(path.substr(0, slash + 1)))
        return {l->handle, path.substr(slash + 1)};
    return {AT_FDCWD, path};
  }
  std::vector<Locked> locked_;
};

}  // namespace

FileSystem& systemFiles() {
  static PosixFiles files;
  return files;
}

}  // namespace vk

#endif  // _WIN32
