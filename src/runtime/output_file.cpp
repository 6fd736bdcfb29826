// Output files: every step of a write checked, a failed regular file not left behind, and never
// a write through a link or another name over the player's files.
#include "runtime/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "runtime/posix_files.h"
#include "runtime/utf8_path.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& protectedFiles() {
  static std::vector<std::string> files;
  return files;
}

// The place a path leads to: absolute, every link on the way followed, its last name included
// when that is a link whose target does not exist (yet). A loop of links stops where it is.
fs::path resolved(const std::string& path) {
  std::error_code e;
  fs::path p = fs::weakly_canonical(fs::absolute(utf8Path(path), e), e);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, e)); ++hops) {
    const fs::path target = fs::read_symlink(p, e);
    if (e) break;
    p = fs::weakly_canonical(target.is_absolute() ? target : p.parent_path() / target, e);
  }
  return p.lexically_normal();
}

// The protected file that the open file fd is, by its identity, if any.
const std::string* protectedAs(int fd) {
  posix::Status open;
  if (!posix::status(fd, open) || open.inode == 0) return nullptr;
  for (const std::string& p : protectedFiles()) {
    posix::Status st;
    if (posix::status(p, st) && st.inode == open.inode && st.device == open.device) return &p;
  }
  return nullptr;
}

const std::string* protectedAs(const std::string& path) {
  for (const std::string& p : protectedFiles())
    if (sameFile(path, p)) return &p;
  return nullptr;
}

std::string refused(const std::string& path, const std::string& player) {
  return "cannot write " + path + ": it leads to " + player + ", which is left as it is";
}

}  // namespace

bool takesOutputAsItComes(const std::string& path) {
  posix::Status st;
  return posix::status(path, st) && !st.regular && !st.folder;
}

void protectFromOutput(const std::string& path) { protectedFiles().push_back(path); }

std::string writeOutputFile(const std::string& path, std::string_view bytes) {
  auto failure = [&](int error) { return "cannot write " + path + ": " + std::strerror(error); };
  if (const std::string* p = protectedAs(path)) return refused(path, *p);
  // An existing file is opened as it is and truncated only once it is known not to be one of
  // the player's; a new one is created exclusively, which never follows a link. A link whose
  // target is not there yet is followed by hand, to a target checked before it is made.
  int fd = posix::open(path, O_WRONLY);
  if (fd < 0 && errno == ENOENT) fd = posix::open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0 && errno == EEXIST) {
    const std::string target = resolved(path).string();
    if (const std::string* p = protectedAs(target)) return refused(path, *p);
    fd = posix::open(target, O_WRONLY | O_CREAT | O_EXCL, 0644);
  }
  if (fd < 0) return failure(errno);
  if (const std::string* p = protectedAs(fd)) {
    posix::close(fd);
    return refused(path, *p);
  }
  posix::Status st;
  const bool regular = posix::status(fd, st) && st.regular;
  int error = regular && posix::truncate(fd) != 0 ? errno : 0;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (error == 0 && left > 0) {
    const std::int64_t n = posix::write(fd, p, left);
    if (n > 0) {
      p += n;
      left -= static_cast<size_t>(n);
    } else if (n == 0) {
      error = EIO;
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  // A full disk may only show when the data reaches it.
  if (error == 0 && regular && posix::sync(fd) != 0) error = errno;
  if (posix::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return "";
  if (regular) posix::unlink(path);
  return failure(error);
}

bool sameFile(const std::string& a, const std::string& b) {
  if (resolved(a) == resolved(b)) return true;
  std::error_code e;
  return fs::equivalent(utf8Path(a), utf8Path(b), e) && !e;
}

std::string refuseOutputsOver(const std::vector<std::pair<std::string, std::string>>& outputs,
                              const std::vector<std::pair<std::string, std::string>>& players) {
  for (const auto& [flag, path] : outputs)
    for (const auto& [file, what] : players)
      if (!path.empty() && sameFile(path, file))
        return flag + " " + path + " names " + what + "; choose another file";
  for (const auto& [file, what] : players) protectFromOutput(file);
  return "";
}

}  // namespace vk
