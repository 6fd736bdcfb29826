// Safe replace of a file: a temporary of its own, flushed, renamed over the old one, the folder
// flushed; the removal of leftovers; the save folder's lock.
#include "runtime/file_replace.h"

#include <cstdio>
#include <random>

#include "runtime/program_name.h"

namespace vk {
namespace {

constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr size_t kTagLength = 12;
constexpr std::string_view kSuffix = ".tmp";
constexpr int kTries = 16;

// A name's tag only has to be unlikely to be taken: the exclusive creation is what makes the
// file ours, and a name someone else holds only costs another try.
std::string tag() {
  static std::mt19937_64 bits{std::random_device{}()};
  std::string t(kTagLength, '0');
  std::uint64_t r = bits();
  for (char& c : t) {
    c = kAlphabet[r % kAlphabet.size()];
    r /= kAlphabet.size();
    if (r == 0) r = bits();
  }
  return t;
}

}  // namespace

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isTemporaryOf(std::string_view fileName, std::string_view name) {
  if (name.size() != fileName.size() + 1 + kTagLength + kSuffix.size()) return false;
  if (name.substr(0, fileName.size()) != fileName || name[fileName.size()] != '.') return false;
  if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
  for (char c : name.substr(fileName.size() + 1, kTagLength))
    if (kAlphabet.find(c) == std::string_view::npos) return false;
  return true;
}

Replaced replaceFile(FileSystem& files, const std::string& path, std::string_view text,
                     std::optional<std::uint32_t> mode, FileInfo& written) {
  const std::string folder = folderOf(path);
  std::string temp;
  FileSystem::Handle h = FileSystem::kNoFile;
  for (int i = 0; i < kTries && h == FileSystem::kNoFile; ++i) {
    temp = path + "." + tag() + std::string(kSuffix);
    bool taken = false;
    h = files.createExclusive(temp, mode, taken);
    if (h == FileSystem::kNoFile && !taken) return Replaced::No;
  }
  if (h == FileSystem::kNoFile) return Replaced::No;
  bool ok = files.write(h, text) && files.flush(h);
  const std::optional<FileInfo> info = ok ? files.info(h) : std::nullopt;
  ok = files.close(h) && ok && info;
  if (!ok || !files.rename(temp, path)) {
    files.removeFile(temp);
    return Replaced::No;
  }
  written = *info;
  return files.flushFolder(folder) ? Replaced::Yes : Replaced::NotDurable;
}

void removeLeftovers(FileSystem& files, const std::string& path) {
  const std::string folder = folderOf(path), name = nameOf(path);
  for (const std::string& n : files.list(folder))
    if (isTemporaryOf(name, n)) files.removeFile(folder + n);
}

FolderLock::FolderLock(FileSystem& files, const std::string& folder, const std::string& name)
    : files_(files), folder_(folder) {
  if (!folder_.empty() && folder_.back() != '/' && folder_.back() != '\\') folder_ += '/';
  handle_ = files_.lockFolder(folder_, name, status_, why_);
}

std::string FolderLock::refusal() const {
  switch (status_) {
    case LockStatus::Held:
      return "";
    case LockStatus::Busy:
      return (programName().empty() ? std::string("another copy") : programName()) +
             " is already running with the save folder " + folder_;
    case LockStatus::Unsupported:
      // No copy can lock this folder: running unlocked is all there is.
      std::fprintf(stderr,
                   "%scannot lock the save folder %s (%s); another copy of the game could write "
                   "in it at the same time\n",
                   warningPrefix().c_str(), folder_.c_str(), why_.c_str());
      return "";
    case LockStatus::Failed:
      break;
  }
  return "cannot lock the save folder " + folder_ + " (" + why_ +
         "); another copy of the game could write in it at the same time, so the game does not "
         "start";
}

FolderLock::~FolderLock() {
  if (handle_ != FileSystem::kNoFile) files_.close(handle_);
}

}  // namespace vk
