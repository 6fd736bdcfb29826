// Output files: every step of a write checked, and a failed regular file not left behind.
#include "runtime/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "runtime/posix_files.h"
#include "runtime/utf8_path.h"

namespace vk {

std::string writeOutputFile(const std::string& path, std::string_view bytes) {
  auto failure = [&](int error) { return "cannot write " + path + ": " + std::strerror(error); };
  const int fd = posix::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return failure(errno);
  posix::Status st;
  const bool regular = posix::status(fd, st) && st.regular;
  int error = 0;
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
  namespace fs = std::filesystem;
  std::error_code ea, eb;
  const fs::path pa = utf8Path(a), pb = utf8Path(b);
  const fs::path ca = fs::weakly_canonical(fs::absolute(pa, ea), ea);
  const fs::path cb = fs::weakly_canonical(fs::absolute(pb, eb), eb);
  if (!ea && !eb && ca == cb) return true;
  std::error_code e;
  return fs::equivalent(pa, pb, e) && !e;
}

}  // namespace vk
