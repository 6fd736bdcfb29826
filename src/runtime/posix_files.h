// The POSIX file calls the game makes outside the save store (the input script, the files it
// writes on request), taking UTF-8 paths on every system: on Windows through its C runtime's
// UTF-16 forms, so a folder named in other letters is found.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vk::posix {

#ifdef _WIN32
inline constexpr int kNoWait = 0;  // Windows' opens never wait on a writer
#else
inline constexpr int kNoWait = O_NONBLOCK;  // a pipe or a device in a file's place cannot hang
#endif

// What stands at a path or behind an open file.
struct Status {
  bool regular = false;  // a regular file, not a folder, a device, a pipe or a socket
  bool folder = false;
  std::uint64_t size = 0;
  // Which file it is, with device: 0 where the system does not say (Windows' C runtime).
  std::uint64_t inode = 0;
  std::uint64_t device = 0;
};

// open(2), never inherited by a child process; binary on Windows.
int open(const std::string& path, int flags, int mode = 0);
// read(2) and write(2) of at most count bytes: the bytes moved, 0 at the end, -1 with errno.
std::int64_t read(int fd, void* buffer, std::size_t count);
std::int64_t write(int fd, const void* bytes, std::size_t count);
int close(int fd);
// fstat(2) and stat(2) (following a link): false with errno when it cannot be told.
bool status(int fd, Status& out);
bool status(const std::string& path, Status& out);
// fsync(2): the file's data on the disk itself.
int sync(int fd);
// unlink(2).
int unlink(const std::string& path);
// ftruncate(2) to no bytes at all.
int truncate(int fd);

}  // namespace vk::posix
