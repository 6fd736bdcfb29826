// The POSIX file calls over UTF-8 paths: the calls themselves, or the Windows C runtime's forms.
#include "runtime/posix_files.h"

#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>

#include "runtime/utf8_path.h"
#else
#include <unistd.h>
#endif

namespace vk::posix {
namespace {

template <class Stat>
Status statusOf(const Stat& st) {
  Status s;
  s.regular = S_ISREG(st.st_mode);
  s.folder = S_ISDIR(st.st_mode);
  s.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.device = static_cast<std::uint64_t>(st.st_dev);
  return s;
}

}  // namespace

#ifdef _WIN32

// The C runtime counts in unsigned int: larger requests go a gigabyte at a time, as a short
// read or write would.
constexpr std::size_t kChunk = std::size_t{1} << 30;
unsigned chunk(std::size_t count) { return static_cast<unsigned>(count < kChunk ? count : kChunk); }

int open(const std::string& path, int flags, int mode) {
  return ::_wopen(utf8Path(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
}
std::int64_t read(int fd, void* buffer, std::size_t count) {
  return ::_read(fd, buffer, chunk(count));
}
std::int64_t write(int fd, const void* bytes, std::size_t count) {
  return ::_write(fd, bytes, chunk(count));
}
int close(int fd) { return ::_close(fd); }
bool status(int fd, Status& out) {
  struct _stat64 st {};
  if (::_fstat64(fd, &st) != 0) return false;
  out = statusOf(st);
  return true;
}
bool status(const std::string& path, Status& out) {
  struct _stat64 st {};
  if (::_wstat64(utf8Path(path).c_str(), &st) != 0) return false;
  out = statusOf(st);
  return true;
}
int sync(int fd) { return ::_commit(fd); }
int unlink(const std::string& path) { return ::_wunlink(utf8Path(path).c_str()); }
int truncate(int fd) { return ::_chsize_s(fd, 0) == 0 ? 0 : -1; }

#else

int open(const std::string& path, int flags, int mode) {
  return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}
std::int64_t read(int fd, void* buffer, std::size_t count) { return ::read(fd, buffer, count); }
std::int64_t write(int fd, const void* bytes, std::size_t count) {
  return ::write(fd, bytes, count);
}
int close(int fd) { return ::close(fd); }
bool status(int fd, Status& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  out = statusOf(st);
  return true;
}
bool status(const std::string& path, Status& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  out = statusOf(st);
  return true;
}
int sync(int fd) { return ::fsync(fd); }
int unlink(const std::string& path) { return ::unlink(path.c_str()); }
int truncate(int fd) { return ::ftruncate(fd, 0); }

#endif

}  // namespace vk::posix
