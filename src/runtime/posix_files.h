// The POSIX file calls the game makes, taking UTF-8 paths on every system: on Windows through
// its C runtime's UTF-16 forms, so a folder named in other letters is found.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace vk::posix {

#ifdef _WIN32
inline constexpr int kNoWait = 0;  // Windows' opens never wait on a writer
inline constexpr int kFolder = 0;  // a folder does not open; its flush is skipped
#else
inline constexpr int kNoWait = O_NONBLOCK;  // a pipe or a device in a file's place cannot hang
inline constexpr int kFolder = O_DIRECTORY;
#endif

// open(2), never inherited by a child process; binary on Windows.
int open(const std::string& path, int flags, int mode = 0);
// fsync(2): the file's data on the disk itself.
int sync(int fd);
// unlink(2).
int unlink(const std::string& path);
// Puts the file from in the place of to in one step, replacing a file there (rename(2); on
// Windows MoveFileExW, written through to the disk before it returns).
int replace(const std::string& from, const std::string& to);

}  // namespace vk::posix
