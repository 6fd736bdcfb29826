// File layers for tests over the real one: one that fails a chosen call of a chosen kind and
// counts, and a base for others.
#pragma once

#include <array>
#include <string>

#include "runtime/file_system.h"

namespace vk::test {

// The real file calls, each one open to a test's override.
class RealFiles : public FileSystem {
 public:
  ReadStatus read(const std::string& path, std::string& text, FileInfo& info,
                  std::size_t limit) override {
    return real().read(path, text, info, limit);
  }
  std::optional<FileInfo> info(const std::string& path) override { return real().info(path); }
  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    return real().createExclusive(path, mode, taken);
  }
  bool write(Handle file, std::string_view bytes) override { return real().write(file, bytes); }
  bool flush(Handle file) override { return real().flush(file); }
  std::optional<FileInfo> info(Handle file) override { return real().info(file); }
  bool close(Handle file) override { return real().close(file); }
  bool rename(const std::string& from, const std::string& to) override {
    return real().rename(from, to);
  }
  bool flushFolder(const std::string& folder) override { return real().flushFolder(folder); }
  std::vector<std::string> list(const std::string& folder) override { return real().list(folder); }
  bool removeFile(const std::string& path) override { return real().removeFile(path); }
  Handle lockFolder(const std::string& folder, const std::string& name, LockStatus& status,
                    std::string& why) override {
    return real().lockFolder(folder, name, status, why);
  }

 protected:
  static FileSystem& real() { return systemFiles(); }
};

class FaultyFiles : public RealFiles {
 public:
  // The calls of a write that can fail; a write that fails writes half of its bytes first, as a
  // disk that fills up does.
  enum Op { Create, Write, Flush, Rename, FolderFlush, kOps };
  static constexpr std::array<const char*, kOps> kNames{"open", "write", "flush", "rename",
                                                        "folder flush"};

  // The nth call of op from now on fails (1 is the next one); with every, each one after it too.
  void failAt(Op op, int nth, bool every = false) {
    failAt_[op] = calls_[op] + nth;
    every_[op] = every;
  }
  void heal() { failAt_.fill(0); }
  int calls(Op op) const { return calls_[op]; }
  int failed() const { return failed_; }
  int reads() const { return reads_; }

  ReadStatus read(const std::string& path, std::string& text, FileInfo& info,
                  std::size_t limit) override {
    ++reads_;
    return real().read(path, text, info, limit);
  }
  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    taken = false;
    return fails(Create) ? kNoFile : real().createExclusive(path, mode, taken);
  }
  bool write(Handle file, std::string_view bytes) override {
    if (!fails(Write)) return real().write(file, bytes);
    real().write(file, bytes.substr(0, bytes.size() / 2));
    return false;
  }
  bool flush(Handle file) override { return !fails(Flush) && real().flush(file); }
  bool rename(const std::string& from, const std::string& to) override {
    return !fails(Rename) && real().rename(from, to);
  }
  bool flushFolder(const std::string& folder) override {
    return !fails(FolderFlush) && real().flushFolder(folder);
  }

 private:
  bool fails(Op op) {
    const int n = ++calls_[op];
    const bool fail = failAt_[op] > 0 && (n == failAt_[op] || (every_[op] && n > failAt_[op]));
    failed_ += fail;
    return fail;
  }
  std::array<int, kOps> calls_{}, failAt_{};
  std::array<bool, kOps> every_{};
  int failed_ = 0, reads_ = 0;
};

}  // namespace vk::test
