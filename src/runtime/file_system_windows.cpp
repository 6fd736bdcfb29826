// The save store's file calls on Windows: UTF-16 paths, a replace written through to the disk,
// and the single-writer lock as a byte-range lock held by the open lock file.
#ifdef _WIN32

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/file_system.h"
#include "runtime/program_name.h"
#include "runtime/windows_api.h"

namespace vk {
namespace {

// The game's paths are UTF-8 (SDL's folders, the command line as SDL hands it over); Windows'
// own are UTF-16. The "A" calls would read them in the ANSI code page and miss any folder named
// in other letters.
std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return {};  // not UTF-8: no file has that name
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      w.data(), n);
  return w;
}

std::string narrow(const wchar_t* w, size_t length) {
  if (length == 0) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(length), s.data(), n, nullptr, nullptr);
  return s;
}

// The system's text for an error code, on one line.
std::string message(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string s = n && text ? narrow(text, n) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
    s.pop_back();
  return s;
}

HANDLE handleOf(FileSystem::Handle h) { return reinterpret_cast<HANDLE>(h); }
FileSystem::Handle handleFrom(HANDLE h) {
  return h == INVALID_HANDLE_VALUE ? FileSystem::kNoFile : reinterpret_cast<FileSystem::Handle>(h);
}

std::optional<FileInfo> infoOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION fi;
  if (!GetFileInformationByHandle(h, &fi)) return std::nullopt;
  FileInfo i;
  i.device = fi.dwVolumeSerialNumber;
  i.inode = (static_cast<std::uint64_t>(fi.nFileIndexHigh) << 32) | fi.nFileIndexLow;
  i.size = (static_cast<std::uint64_t>(fi.nFileSizeHigh) << 32) | fi.nFileSizeLow;
  const std::uint64_t ticks =  // 100 ns since 1601
      (static_cast<std::uint64_t>(fi.ftLastWriteTime.dwHighDateTime) << 32) |
      fi.ftLastWriteTime.dwLowDateTime;
  i.modified = static_cast<std::int64_t>(ticks) * 100;
  i.mode = fi.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? 0444 : 0644;
  return i;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class WindowsFiles final : public FileSystem {
 public:
  ReadStatus read(const std::string& path, std::string& text, FileInfo& info,
                  std::size_t limit) override {
    const HANDLE f = CreateFileW(at(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
      const DWORD e = GetLastError();
      return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                    : ReadStatus::Unreadable;
    }
    // A folder does not open without backup semantics; a pipe or a device is not a disk file.
    std::optional<FileInfo> i = GetFileType(f) == FILE_TYPE_DISK ? infoOf(f) : std::nullopt;
    bool ok = i.has_value();
    if (ok) {
      info = *i;
      text.reserve(std::min(static_cast<size_t>(i->size), limit));
    }
    char buf[1 << 16];
    while (ok && text.size() < limit) {
      DWORD n = 0;
      const auto want = static_cast<DWORD>(std::min(sizeof buf, limit - text.size()));
      if (!ReadFile(f, buf, want, &n, nullptr)) {
        ok = false;
      } else if (n == 0) {
        break;
      } else {
        text.append(buf, n);
      }
    }
    CloseHandle(f);
    return ok ? ReadStatus::Read : ReadStatus::Unreadable;
  }

  std::optional<FileInfo> info(const std::string& path) override {
    const HANDLE f = CreateFileW(at(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<FileInfo> i = infoOf(f);
    CloseHandle(f);
    return i;
  }

  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    // CREATE_NEW fails on any name that is there, a link included, and never follows one.
    // A read-only new file still hands out this handle for writing.
    const DWORD attributes =
        mode && (*mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    if (const Locked* l = lockedOf(path); l != nullptr && !stillInPlace(*l)) {
      taken = false;
      return kNoFile;
    }
    const HANDLE f =
        CreateFileW(at(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    const DWORD e = f == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    taken = e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS;
    return handleFrom(f);
  }

  bool write(Handle file, std::string_view bytes) override {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
      const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
      DWORD n = 0;
      if (!WriteFile(handleOf(file), p, chunk, &n, nullptr) || n == 0) return false;
      p += n;
      left -= n;
    }
    return true;
  }

  bool flush(Handle file) override { return FlushFileBuffers(handleOf(file)) != 0; }

  std::optional<FileInfo> info(Handle file) override { return infoOf(handleOf(file)); }

  bool close(Handle file) override {
    std::erase_if(locked_, [&](const Locked& l) {
      if (l.lock != handleOf(file)) return false;
      if (l.self != INVALID_HANDLE_VALUE) CloseHandle(l.self);
      return true;
    });
    return CloseHandle(handleOf(file)) != 0;
  }

  bool rename(const std::string& from, const std::string& to) override {
    const std::wstring f = at(from), t = at(to);
    constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExW(f.c_str(), t.c_str(), kFlags)) return true;
    // Windows will not replace a read-only file, where POSIX replaces one in a folder the game
    // may write. The new file carries the old one's permissions already; the old one's
    // read-only mark is lifted for the move alone and put back when the move still fails.
    if (GetLastError() != ERROR_ACCESS_DENIED) return false;
    const DWORD old = GetFileAttributesW(t.c_str());
    if (old == INVALID_FILE_ATTRIBUTES || !(old & FILE_ATTRIBUTE_READONLY) ||
        (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      return false;
    if (!SetFileAttributesW(t.c_str(), old & ~DWORD{FILE_ATTRIBUTE_READONLY})) return false;
    if (MoveFileExW(f.c_str(), t.c_str(), kFlags)) return true;
    SetFileAttributesW(t.c_str(), old);
    return false;
  }

  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk: there is no folder of
  // names left to flush (and Windows has no call that flushes one).
  bool flushFolder(const std::string&) override { return true; }

  std::vector<std::string> list(const std::string& folder) override {
    std::vector<std::string> names;
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\') pattern += '\\';
    WIN32_FIND_DATAW d;
    const HANDLE h = FindFirstFileW(at(pattern + "*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring_view n = d.cFileName;
      if (n != L"." && n != L"..") names.push_back(narrow(n.data(), n.size()));
    } while (FindNextFileW(h, &d));
    FindClose(h);
    return names;
  }

  bool removeFile(const std::string& path) override {
    const std::wstring w = at(path);
    const DWORD a = GetFileAttributesW(w.c_str());
    // A link (a reparse point) or a folder stays as it is.
    if (a == INVALID_FILE_ATTRIBUTES ||
        (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
      return false;
    if (a & FILE_ATTRIBUTE_READONLY)
      SetFileAttributesW(w.c_str(), a & ~DWORD{FILE_ATTRIBUTE_READONLY});
    return DeleteFileW(w.c_str()) != 0;
  }

  Handle lockFolder(const std::string& folder, const std::string& name, LockStatus& status,
                    std::string& why) override {
    const std::wstring w = wide(folder + name);
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not its target; it is refused below.
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    // Shared for reading and writing, so that another copy can open it and find it locked, but
    // not for deleting: while it is held, no other process can remove or rename it and lock a
    // new one in its place.
    constexpr DWORD kShareLock = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE f = CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE, kShareLock, nullptr,
                           OPEN_ALWAYS, kFlags, nullptr);
    // In a folder the game may not write, a lock file left there still locks.
    if (f == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
      f = CreateFileW(w.c_str(), GENERIC_READ, kShareLock, nullptr, OPEN_EXISTING, kFlags, nullptr);
    DWORD e = f == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (f != INVALID_HANDLE_VALUE) {
      BY_HANDLE_FILE_INFORMATION fi;
      if (GetFileType(f) != FILE_TYPE_DISK || !GetFileInformationByHandle(f, &fi) ||
          (fi.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(f);
        f = INVALID_HANDLE_VALUE;
        e = ERROR_INVALID_PARAMETER;
      }
    }
    if (f == INVALID_HANDLE_VALUE) {
      status = LockStatus::Failed;
      why = message(e);
      return kNoFile;
    }
    // The whole range, exclusive, without waiting. Windows lets the lock go when the handle
    // closes or the process ends, however it ends.
    OVERLAPPED at{};
    if (!LockFileEx(f, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                    &at)) {
      e = GetLastError();
      if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING)
        status = LockStatus::Busy;
      else if (e == ERROR_NOT_SUPPORTED || e == ERROR_INVALID_FUNCTION)
        status = LockStatus::Unsupported;
      else
        status = LockStatus::Failed;
      why = message(e);
      CloseHandle(f);
      return kNoFile;
    }
    status = LockStatus::Held;
    locked_.push_back(keepInPlace(folder, f));
    return handleFrom(f);
  }

 private:
  // A locked folder's files are reached by the folder's own final path, links and junctions
  // resolved when the lock was taken, not by the path it was given as: a junction given as the
  // save folder and pointed elsewhere meanwhile cannot send the writes into another copy's
  // folder. The folder itself stays where it is while the lock is held: a handle of it is kept
  // open without sharing its deletion, so no process can rename it or remove it (Windows renames
  // no folder with a file open in it anyway; Wine would, but for this handle).
  struct Locked {
    std::string folder;  // as it was locked, ending in a separator
    HANDLE lock;         // the lock file
    HANDLE self;         // the folder, or INVALID_HANDLE_VALUE
    std::wstring real;   // its final path, ending in a separator
  };
  static Locked keepInPlace(const std::string& folder, HANDLE lock) {
    Locked l{folder, lock,
             CreateFileW(wide(folder).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr),
             wide(folder)};
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = 0;
    for (int i = 0; i < 2 && l.self != INVALID_HANDLE_VALUE; ++i) {
      n = GetFinalPathNameByHandleW(l.self, path.data(), static_cast<DWORD>(path.size()),
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
      if (n < path.size()) break;
      path.resize(n + 1);
    }
    // Without it (a file system that cannot say), the path as given.
    if (n > 0 && n < path.size()) l.real = path.substr(0, n) + L"\\";
    return l;
  }
  const Locked* lockedOf(const std::string& path) const {
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos)
      for (const Locked& l : locked_)
        if (l.folder == path.substr(0, slash + 1)) return &l;
    return nullptr;
  }
  std::wstring at(const std::string& path) const {
    const Locked* l = lockedOf(path);
    return l != nullptr ? l->real + wide(path.substr(l->folder.size())) : wide(path);
  }
  // Whether the folder's final path still leads to the locked folder. Where a system moved it
  // all the same, the game writes nothing more there, and says so once.
  bool stillInPlace(const Locked& l) {
    if (l.self == INVALID_HANDLE_VALUE) return true;
    const HANDLE now = CreateFileW(l.real.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const std::optional<FileInfo> there = now != INVALID_HANDLE_VALUE ? infoOf(now) : std::nullopt;
    if (now != INVALID_HANDLE_VALUE) CloseHandle(now);
    const std::optional<FileInfo> locked = infoOf(l.self);
    if (there && locked && there->device == locked->device && there->inode == locked->inode)
      return true;
    if (!saidMoved_)
      std::fprintf(stderr,
                   "%sthe save folder %s was moved or replaced while the game ran; the game "
                   "writes nothing more there\n",
                   warningPrefix().c_str(), l.folder.c_str());
    saidMoved_ = true;
    return false;
  }
  bool saidMoved_ = false;
  std::vector<Locked> locked_;
};

}  // namespace

FileSystem& systemFiles() {
  static WindowsFiles files;
  return files;
}

}  // namespace vk

#endif  // _WIN32
