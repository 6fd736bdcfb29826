// The POSIX file calls over UTF-8 paths: the calls themselves, or the Windows C runtime's forms.
#include "runtime/posix_files.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>

#include "runtime/utf8_path.h"
#endif

namespace vk::posix {

#ifdef _WIN32

int open(const std::string& path, int flags, int mode) {
  return ::_wopen(utf8Path(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
}

int sync(int fd) { return ::_commit(fd); }

int unlink(const std::string& path) { return ::_wunlink(utf8Path(path).c_str()); }

int replace(const std::string& from, const std::string& to) {
  if (MoveFileExW(utf8Path(from).c_str(), utf8Path(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return -1;
}

#else

int open(const std::string& path, int flags, int mode) {
  return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

int sync(int fd) { return ::fsync(fd); }

int unlink(const std::string& path) { return ::unlink(path.c_str()); }

int replace(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}

#endif

}  // namespace vk::posix
