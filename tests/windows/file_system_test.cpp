// The save store's Windows file calls, run under Wine (scripts/package-test): a folder named in
// other letters, the replace the game relies on, what is no file, and the folder's one lock.
#include "runtime/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/file_replace.h"
#include "runtime/folder_error.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, named in other letters, removed at the end.
class Folder {
 public:
  Folder() {
    static std::mt19937_64 rng{std::random_device{}()};
    const std::string tag = std::to_string(rng());
    path_ = fs::temp_directory_path() /
            fs::path(u8"vk-Spielstände-Ωμέγα-" + std::u8string(tag.begin(), tag.end()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(path_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return path_; }
  // A name in it as the game spells paths: UTF-8.
  std::string file(const std::string& name) const {
    const std::u8string u = (path_ / fs::path(std::u8string(name.begin(), name.end()))).u8string();
    return std::string(u.begin(), u.end());
  }

 private:
  fs::path path_;
};

std::string readAll(FileSystem& files, const std::string& path) {
  std::string text;
  FileInfo info;
  return files.read(path, text, info) == ReadStatus::Read ? text : "<unread>";
}

TEST(WindowsFiles, AReplaceInAFolderNamedInOtherLettersIsTheFileTheGameLastWrote) {
  Folder dir;
  FileSystem& files = systemFiles();
  const std::string path = dir.file("savedata.ini");
  FileInfo first, second;
  ASSERT_EQ(replaceFile(files, path, "[a]\nb=1\n", std::nullopt, first), Replaced::Yes);
  ASSERT_TRUE(fs::is_regular_file(dir.path() / L"savedata.ini"));
  // The save store reads the file again only when its info changed: its own replace must not.
  EXPECT_EQ(files.info(path), first);
  ASSERT_EQ(replaceFile(files, path, "[a]\nb=22\n", std::nullopt, second), Replaced::Yes);
  EXPECT_NE(second, first);
  EXPECT_EQ(files.info(path), second);
  EXPECT_EQ(readAll(files, path), "[a]\nb=22\n");
  EXPECT_EQ(files.list(dir.file("")), std::vector<std::string>{"savedata.ini"})
      << "no temporary file stays behind";
}

TEST(WindowsFiles, AReadOnlySaveFileIsReplacedAndStaysReadOnly) {
  Folder dir;
  FileSystem& files = systemFiles();
  const std::string path = dir.file("savedata.ini");
  FileInfo written;
  ASSERT_EQ(replaceFile(files, path, "old", 0444, written), Replaced::Yes);
  ASSERT_EQ(files.info(path)->mode, 0444u);
  ASSERT_EQ(replaceFile(files, path, "new", 0444, written), Replaced::Yes);
  EXPECT_EQ(readAll(files, path), "new");
  EXPECT_EQ(files.info(path)->mode, 0444u);
  EXPECT_TRUE(files.removeFile(path));
  EXPECT_FALSE(files.info(path));
}

TEST(WindowsFiles, WhatIsNoFileIsToldApartAndLeftAsItIs) {
  Folder dir;
  FileSystem& files = systemFiles();
  fs::create_directory(dir.path() / L"Ordner");
  struct Case {
    std::string path;
    ReadStatus read;
  };
  for (const Case& c : {Case{dir.file("missing.ini"), ReadStatus::Missing},
                        Case{dir.file("no folder/savedata.ini"), ReadStatus::Missing},
                        Case{dir.file("Ordner"), ReadStatus::Unreadable}}) {
    std::string text;
    FileInfo info;
    EXPECT_EQ(files.read(c.path, text, info), c.read) << c.path;
  }
  EXPECT_FALSE(files.removeFile(dir.file("Ordner")));
  EXPECT_TRUE(fs::is_directory(dir.path() / L"Ordner"));

  // An exclusive creation never opens a name that is there; taken tells it from a bad folder.
  bool taken = false;
  const FileSystem::Handle h = files.createExclusive(dir.file("new.tmp"), std::nullopt, taken);
  ASSERT_NE(h, FileSystem::kNoFile);
  EXPECT_TRUE(files.write(h, "x") && files.flush(h) && files.close(h));
  EXPECT_EQ(files.createExclusive(dir.file("new.tmp"), std::nullopt, taken), FileSystem::kNoFile);
  EXPECT_TRUE(taken);
  EXPECT_EQ(files.createExclusive(dir.file("no folder/new.tmp"), std::nullopt, taken),
            FileSystem::kNoFile);
  EXPECT_FALSE(taken);
}

TEST(WindowsFiles, OneHolderAtATimeHasTheSaveFoldersLock) {
  Folder dir;
  FileSystem& files = systemFiles();
  auto first = std::make_optional<FolderLock>(files, dir.file(""), "game.lock");
  ASSERT_EQ(first->status(), LockStatus::Held) << first->why();
  EXPECT_EQ(FolderLock(files, dir.file(""), "game.lock").status(), LockStatus::Busy);
  // Nobody removes or renames the lock file from under its holder to lock a new one.
  std::error_code ec;
  EXPECT_FALSE(fs::remove(dir.path() / L"game.lock", ec));
  fs::rename(dir.path() / L"game.lock", dir.path() / L"moved.lock", ec);
  EXPECT_TRUE(ec);
  EXPECT_EQ(FolderLock(files, dir.file(""), "game.lock").status(), LockStatus::Busy);
  first.reset();
  EXPECT_EQ(FolderLock(files, dir.file(""), "game.lock").status(), LockStatus::Held);
}

// While the lock is held the folder's files are reached by its final path: the replaces, reads,
// listings and removals of the game all work there, and the folder cannot be moved away.
TEST(WindowsFiles, TheLockedFolderIsTheOneWrittenAndStaysWhereItIs) {
  Folder dir;
  FileSystem& files = systemFiles();
  fs::create_directory(dir.path() / L"save");
  const std::string save = dir.file("save") + "\\";
  {
    const FolderLock lock(files, save, "game.lock");
    ASSERT_EQ(lock.status(), LockStatus::Held) << lock.why();
    FileInfo written;
    ASSERT_EQ(replaceFile(files, save + "savedata.ini", "credit=1\n", std::nullopt, written),
              Replaced::Yes);
    std::string text;
    FileInfo read;
    ASSERT_EQ(files.read(save + "savedata.ini", text, read), ReadStatus::Read);
    EXPECT_EQ(text, "credit=1\n");
    EXPECT_EQ(read, written);
    EXPECT_EQ(files.info(save + "savedata.ini"), written);
    const std::vector<std::string> names = files.list(save);
    EXPECT_EQ(names.size(), 2u);  // the lock file and the save file, no temporary
    // Windows moves no folder with a file open in it. Where it moves all the same (Wine does),
    // nothing more is written at its old path, where another copy could be writing now.
    std::error_code ec;
    fs::rename(dir.path() / L"save", dir.path() / L"moved", ec);
    if (!ec) {
      fs::create_directory(dir.path() / L"save");
      testing::internal::CaptureStderr();
      EXPECT_EQ(replaceFile(files, save + "savedata.ini", "credit=2\n", std::nullopt, written),
                Replaced::No);
      EXPECT_EQ(replaceFile(files, save + "recall.ini", "x\n", std::nullopt, written),
                Replaced::No);
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                "warning: the save folder " + save +
                    " was moved or replaced while the game ran; the game writes nothing more "
                    "there\n");
      EXPECT_TRUE(fs::is_empty(dir.path() / L"save"));
      fs::remove(dir.path() / L"save");
      fs::rename(dir.path() / L"moved", dir.path() / L"save");
    }
  }
  EXPECT_EQ(readAll(files, dir.file("save") + "\\savedata.ini"), "credit=1\n");
}

// A save folder on a drive that is not there is said to be out of reach.
TEST(WindowsFiles, AFolderOnADriveThatIsNotThereCannotBeReached) {
  for (const char* folder : {"Q:\\no\\such", "Q:\\"}) {
    std::error_code ec;
    fs::create_directories(fs::u8path(folder), ec);
    ASSERT_TRUE(ec) << folder;
    EXPECT_EQ(folderFailure(folder, ec), "the drive or folder cannot be reached") << folder;
  }
}

}  // namespace
}  // namespace vk
