// The save file against the machine around it: names planted where the game writes, other copies
// of the game, a file that vanishes or is replaced, its permissions and someone else's lines.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "faulty_files.h"
#include "game/recall.h"
#include "harness.h"
#include "runtime/file_replace.h"
#include "runtime/program_name.h"
#include "state/save_file.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::Game;
using test::readFile;
using test::writeFile;

const std::string kSave =
    "[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=1\nfirstlaunch=2\n"
    "[fakemoney]\ncredit=87.35\nwins=3\n";
const std::string kPlayers = "the player's own file\n";

// Every name in the folder with what it is: 'f' a file with its text, 'l' a link with its
// target, 'd' a folder, 'p' a pipe.
std::map<std::string, std::string> folder(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    const fs::file_status st = fs::symlink_status(e.path());
    if (fs::is_symlink(st))
      out[n] = "l " + fs::read_symlink(e.path()).string();
    else if (fs::is_directory(st))
      out[n] = "d";
    else if (fs::is_fifo(st))
      out[n] = "p";
    else
      out[n] = "f " + readFile(e.path().string());
  }
  return out;
}

TEST(SaveTemporary, NothingPlantedWhereTheGameWritesIsFollowedOrBlocksASave) {
  struct Plant {
    const char* what;
    void (*make)(const std::string& at, const std::string& players);
  } plants[] = {
      {"a link to the player's file",
       [](const std::string& at, const std::string& p) { fs::create_symlink(p, at); }},
      {"a dangling link",
       [](const std::string& at, const std::string& p) { fs::create_symlink(p + ".new", at); }},
      {"a pipe",
       [](const std::string& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"a folder", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
      {"a file", [](const std::string& at, const std::string&) { writeFile(at, "half a sav"); }},
  };
  // The name the game once used, and a name of its own temporaries' pattern.
  const char* names[] = {"savedata.ini.tmp", "savedata.ini.0123456789ab.tmp"};
  for (const Plant& p : plants) {
    for (const char* name : names) {
      SCOPED_TRACE(std::string(p.what) + " at " + name);
      Game game(kSave, true, [&](Game& g) {
        writeFile(g.dir.file("players.txt"), kPlayers);
        p.make(g.dir.file(name), g.dir.file("players.txt"));
      });
      const auto planted = folder(game.dir.path());
      game.tap("De5");
      game.tap("Music");
      EXPECT_EQ(game.world->saveFailures(), 0);
      EXPECT_EQ(game.g().denom, 5);
      EXPECT_EQ(game.saved("prefs", "denom"), 5);
      EXPECT_EQ(game.saved("prefs", "music"), 2);
      EXPECT_EQ(game.saved("fakemoney", "credit"), 87.35);
      // The player's file is untouched, and so is what was planted, but for a leftover file of
      // the game's own pattern, which the start-up removed.
      auto want = planted;
      want["savedata.ini"] = "f " + game.saveText();
      const bool leftover = std::string(p.what) == "a file" && isTemporaryOf("savedata.ini", name);
      EXPECT_EQ(planted.count(name), leftover ? 0u : 1u);
      EXPECT_EQ(folder(game.dir.path()), want);
      EXPECT_EQ(readFile(game.dir.file("players.txt")), kPlayers);
    }
  }
}

// Plants a link to the player's file at each of the first names the game picks, just before the
// game creates it: as someone would who could guess the names.
class PlantingFiles final : public test::RealFiles {
 public:
  PlantingFiles(std::string target, int count) : target_(std::move(target)), left_(count) {}
  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    if (left_-- > 0) fs::create_symlink(target_, path);
    return real().createExclusive(path, mode, taken);
  }

 private:
  std::string target_;
  int left_;
};

TEST(SaveTemporary, ALinkPlantedAtTheVeryNameTheGamePicksIsNeverFollowed) {
  test::TempDir dir;
  writeFile(dir.file("players.txt"), kPlayers);
  PlantingFiles files(dir.file("players.txt"), 3);
  IniStore store(dir.file("savedata.ini"), files);
  store.write("prefs", "denom", 5);
  ASSERT_TRUE(store.close());
  EXPECT_EQ(readFile(dir.file("players.txt")), kPlayers);
  EXPECT_EQ(readFile(dir.file("savedata.ini")), "[prefs]\ndenom=5\n");
  int links = 0;
  for (const auto& [name, what] : folder(dir.path())) links += what[0] == 'l';
  EXPECT_EQ(links, 3);  // left where they were planted
}

TEST(SaveTemporary, OnlyTheGamesOwnPatternCountsAsItsTemporary) {
  EXPECT_TRUE(isTemporaryOf("savedata.ini", "savedata.ini.0123456789ab.tmp"));
  EXPECT_TRUE(isTemporaryOf("recall.ini", "recall.ini.zzzzzzzzzzzz.tmp"));
  for (const char* other :
       {"savedata.ini.tmp", "savedata.ini.0123456789a.tmp", "savedata.ini.0123456789ABC.tmp",
        "savedata.ini.0123456789AB.tmp", "savedata.ini.0123456789ab.tmp~",
        "other.ini.0123456789ab.tmp", "savedata.ini", "xsavedata.ini.0123456789ab.tmp"})
    EXPECT_FALSE(isTemporaryOf("savedata.ini", other)) << other;
}

TEST(SaveFolderLock, OneHolderPerFolderUntilItLetsGo) {
  test::TempDir a, b;
  fs::create_directories(b.path() / "real");
  fs::create_directory_symlink(b.path() / "real", b.path() / "other name");
  auto first = std::make_unique<FolderLock>(systemFiles(), a.path().string(), kLockFile);
  EXPECT_EQ(first->status(), LockStatus::Held);
  EXPECT_EQ(FolderLock(systemFiles(), a.path().string() + "/", kLockFile).status(),
            LockStatus::Busy);
  {
    // A folder reached through a link is the same folder.
    const FolderLock real(systemFiles(), b.file("real"), kLockFile);
    EXPECT_EQ(real.status(), LockStatus::Held);
    EXPECT_EQ(FolderLock(systemFiles(), b.file("other name"), kLockFile).status(),
              LockStatus::Busy);
  }
  first.reset();
  EXPECT_EQ(FolderLock(systemFiles(), a.path().string(), kLockFile).status(), LockStatus::Held);
  // The folder itself is locked: the lock leaves nothing in it to plant over or remove.
  EXPECT_TRUE(fs::is_empty(a.path()));
}

// What a start-up makes of each outcome of the lock: only a file system without locks runs
// unlocked, with one warning.
TEST(SaveFolderLock, OnlyAFileSystemWithoutLocksRunsUnlocked) {
  struct Outcome : test::RealFiles {
    LockStatus give;
    explicit Outcome(LockStatus s) : give(s) {}
    Handle lockFolder(const std::string&, const std::string&, LockStatus& status,
                      std::string& why) override {
      status = give;
      why = "the reason";
      return kNoFile;
    }
  };
  const struct {
    LockStatus status;
    const char* refusal;  // "" to run
    const char* said;
  } cases[] = {
      {LockStatus::Busy, "Velmora Keno is already running with the save folder dir/", ""},
      {LockStatus::Failed, "cannot lock the save folder dir/ (the reason)", ""},
      {LockStatus::Unsupported, "",
       "velmora-keno: warning: cannot lock the save folder dir/ (the reason); another copy of the "
       "game could write in it at the same time\n"},
  };
  setProgramName("Velmora Keno", "velmora-keno");  // as the program names itself at start
  for (const auto& c : cases) {
    Outcome files(c.status);
    testing::internal::CaptureStderr();
    const std::string refusal = FolderLock(files, "dir", kLockFile).refusal();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(refusal.substr(0, std::string(c.refusal).size()), c.refusal);
    EXPECT_EQ(refusal.empty(), *c.refusal == '\0') << refusal;
  }
}

// A pipe, a link, a folder or a dangling link at the name an older game locked, or the name
// removed while a copy runs: the lock holds, and a second copy of the real program refuses to
// run, changing nothing.
TEST(SaveFolderLock, NothingPlantedInTheFolderDefeatsTheLock) {
  const struct {
    const char* what;
    void (*plant)(const std::string& at, const std::string& players);
  } cases[] = {
      {"a pipe", [](const std::string& at, const std::string&) { mkfifo(at.c_str(), 0600); }},
      {"a link", [](const std::string& at, const std::string& p) { fs::create_symlink(p, at); }},
      {"a dangling link",
       [](const std::string& at, const std::string& p) { fs::create_symlink(p + ".gone", at); }},
      {"a folder", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
      {"nothing", [](const std::string&, const std::string&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string save = dir.file("save");
    fs::create_directories(save);
    writeFile(save + "/savedata.ini", kSave);
    writeFile(dir.file("players.txt"), kPlayers);
    c.plant(save + "/velmora-keno.lock", dir.file("players.txt"));
    const auto planted = folder(save);
    {
      const test::Outcome first = test::runBinary(dir, "--save-dir save --frames 2");
      EXPECT_EQ(first.status, 0) << first.err;
      EXPECT_EQ(first.err.find("warning"), std::string::npos) << first.err;
    }
    const FolderLock running(systemFiles(), save, kLockFile);
    ASSERT_EQ(running.status(), LockStatus::Held);
    const auto before = folder(save);
    const test::Outcome second = test::runBinary(dir, "--save-dir save --frames 30");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err,
              "velmora-keno: Velmora Keno is already running with the save folder save/\n");
    EXPECT_EQ(folder(save), before);
    EXPECT_EQ(folder(save).count("velmora-keno.lock"), planted.count("velmora-keno.lock"));
    EXPECT_EQ(readFile(dir.file("players.txt")), kPlayers);
  }
}

TEST(SaveFolderLock, ASecondCopyOfTheGameSaysSoInOneLineAndWritesNothing) {
  test::TempDir dir;
  const std::string save = dir.file("save");
  fs::create_directories(save);
  writeFile(save + "/savedata.ini", kSave);
  const auto before = folder(save);
  const auto written = fs::last_write_time(save + "/savedata.ini");
  {
    // This test holds the lock as the first copy of the game would.
    const FolderLock first(systemFiles(), save, kLockFile);
    ASSERT_EQ(first.status(), LockStatus::Held);
    const auto withLock = folder(save);
    const test::Outcome second = test::runBinary(dir, "--save-dir '" + save + "' --frames 30");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err,
              "velmora-keno: Velmora Keno is already running with the save folder " + save + "/\n");
    EXPECT_EQ(folder(save), withLock);
    EXPECT_EQ(fs::last_write_time(save + "/savedata.ini"), written);
  }
  // Once the first copy has gone, the next one starts and counts its launch.
  const test::Outcome next = test::runBinary(dir, "--save-dir '" + save + "' --frames 2");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_NE(folder(save), before);
  IniStore after(save + "/savedata.ini");
  EXPECT_EQ(after.read("prefs", "firstlaunch", 0), 3);
}

// The file holds every saved field as the game does.
void expectWhole(Game& game) {
  IniStore file(game.savePath());
  for (const Field& k : saveKeys()) {
    EXPECT_TRUE(file.value(k.section, k.name)) << k.name << " missing";
    EXPECT_EQ(readStored(file, k), game.g().*k.member) << k.name;
  }
}

// The games counted in the save file of folder.
double gamesIn(const std::string& folder) {
  IniStore s(folder + "savedata.ini");
  return s.read("fakemoney", "wins", 0) + s.read("fakemoney", "losses", 0);
}

// The save folder moved away and another made at its path, or the link given as the save folder
// pointed at another folder, while a copy runs: the next copy starts on what the path leads to
// now, and each copy writes only in the folder it locked, so neither writes over the other.
TEST(SaveFolderLock, EachCopyWritesInTheFolderItLockedWhateverThePathLeadsToLater) {
  const struct {
    const char* what;
    const char* at;  // the folder the path leads to first, under the test's folder
    void (*repoint)(const fs::path& dir);
  } cases[] = {
      {"the folder renamed and another made at its name", "save",
       [](const fs::path& d) {
         fs::rename(d / "save", d / "first");
         fs::create_directory(d / "save");
       }},
      {"the link re-pointed", "first",
       [](const fs::path& d) {
         fs::create_directory(d / "second");
         fs::remove(d / "save");
         fs::create_directory_symlink(d / "second", d / "save");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    fs::create_directory(dir.path() / c.at);
    if (fs::path(c.at) != "save")
      fs::create_directory_symlink(dir.path() / c.at, dir.path() / "save");
    const std::string save = dir.file("save") + "/";
    const std::string money = "[fakemoney]\ncredit=100\n";
    writeFile(save + "savedata.ini", money);
    // The first copy, as the program runs it: the lock first, then the game on that folder.
    HeadlessPlatform platform(dir.path().string() + "/");
    ScriptedRandom random;
    std::optional<FolderLock> lock(std::in_place, systemFiles(), save, kLockFile);
    ASSERT_EQ(lock->status(), LockStatus::Held);
    auto world = makeWorld(platform, random, save + "savedata.ini");
    launch(*world);
    auto tap = [&](const std::string& name) {
      Box b;
      ASSERT_TRUE(world->findByName(name)->box(b)) << name;
      world->press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
      world->frame();
    };
    auto playAGame = [&] {
      tap("StartRoll");
      for (int f = 0; f < 3000 && world->state().ispicking() == 1; ++f) world->frame();
      ASSERT_EQ(world->state().ispicking(), 0);
    };
    for (const char* n : {"Go", "BetOne", "Normal1", "Normal2", "Normal3"}) tap(n);
    world->state().speedpick = 3;
    playAGame();
    c.repoint(dir.path());
    writeFile(save + "savedata.ini", money);
    // The second copy finds the path free and plays a game of its own there.
    writeFile(dir.file("script.txt"),
              "3 tap Go\n6 tap BetOne\n9 tap Normal1\n12 tap Normal2\n15 tap Normal3\n"
              "18 tap StartRoll\n2000 quit\n");
    const test::Outcome second =
        test::runBinary(dir, "--save-dir save --unpaced --seed 5 --input script.txt");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(gamesIn(save), 1);
    const std::string afterSecond = readFile(save + "savedata.ini");
    const std::string secondRecall = readFile(save + kRecallFile);
    playAGame();  // the first copy goes on
    world.reset();
    lock.reset();
    const std::string first = dir.file("first") + "/";
    EXPECT_EQ(gamesIn(first), 2);
    EXPECT_EQ(readFile(save + "savedata.ini"), afterSecond);  // the second copy's, untouched
    EXPECT_EQ(readFile(save + kRecallFile), secondRecall);
    EXPECT_EQ(folder(save).size(), 2u) << "no temporary left";
  }
}

TEST(SaveVanished, AFileRemovedReplacedOrEditedUnderTheGameGetsEveryKeyAtTheNextWrite) {
  struct Case {
    const char* what;
    void (*act)(Game&);
  } cases[] = {{"removed", [](Game& g) { fs::remove(g.savePath()); }},
               {"replaced by an older copy",
                [](Game& g) {
                  writeFile(g.dir.file("old.ini"), "[prefs]\ndenom=1\n");
                  fs::rename(g.dir.file("old.ini"), g.savePath());
                }},
               {"emptied in place", [](Game& g) { fs::resize_file(g.savePath(), 0); }},
               {"edited in place", [](Game& g) {
                  std::ofstream(g.savePath(), std::ios::app) << "[extra]\nnote=kept\n";
                }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game(kSave, true);
    game.tap("De5");
    c.act(game);
    game.tap("Music");  // a write point of one key
    EXPECT_EQ(game.world->saveFailures(), 0);
    expectWhole(game);
    if (std::string(c.what) == "edited in place") {
      EXPECT_NE(game.saveText().find("note=kept"), std::string::npos);
    }
    // And the next write point is an ordinary one again, on the file the game wrote.
    const std::string whole = game.saveText();
    game.tap("Music");
    EXPECT_EQ(game.saveText().size(), whole.size());
    Game next(game.saveText(), true);
    EXPECT_EQ(next.g().credit, 8735);
    EXPECT_EQ(next.g().denom, 5);
    EXPECT_EQ(next.g().firstlaunch, 4);
  }
}

TEST(SavePermissions, ARewriteKeepsTheFilesPermissions) {
  for (fs::perms p : {fs::perms(0444), fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
    SCOPED_TRACE(static_cast<int>(p));
    Game game(kSave, true, [&](Game& g) { fs::permissions(g.savePath(), p); });
    game.tap("De5");
    EXPECT_EQ(game.saved("prefs", "denom"), 5);
    EXPECT_EQ(fs::status(game.savePath()).permissions() & fs::perms::mask, p);
  }
}

TEST(SaveJunk, SomeoneElsesLinesAreKeptToABoundAndNeverReadAgainAtAWrite) {
  // 1.5 MB of lines the game does not know (of the 2 MiB the game reads of a file), with the
  // game's own keys before and after them.
  std::string junk = kSave.substr(0, kSave.find("[fakemoney]")) + "[junk]\n";
  for (int i = 0; junk.size() < 1'500'000; ++i)
    junk += "line" + std::to_string(i) + "=" + std::string(40, 'x') + "\n";
  junk += "[fakemoney]\ncredit=87.35\n";
  test::FaultyFiles files;
  testing::internal::CaptureStderr();
  Game game(junk, true, [&](Game& g) { g.world->saveStore().useFiles(files); });
  const int reads = files.reads();
  for (const char* button : {"De5", "Music", "De10", "Music"}) game.tap(button);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(files.reads(), reads) << "a write point read the file again";
  EXPECT_EQ(game.g().credit, 8735);
  EXPECT_EQ(game.saved("prefs", "denom"), 10);
  EXPECT_EQ(game.saved("fakemoney", "credit"), 87.35);
  const std::string text = game.saveText();
  EXPECT_LT(text.size(), (1u << 20) + 1000);
  EXPECT_GT(text.size(), (1u << 20) - 1000);
  EXPECT_NE(text.find("\nline0=xxxx"), std::string::npos) << "the first lines are kept";
  const size_t said = err.find("holds more than 1024 KiB of lines the game does not use");
  EXPECT_NE(said, std::string::npos) << err;
  EXPECT_EQ(err.find("holds more than", said + 1), std::string::npos) << "said twice";
  EXPECT_EQ(game.world->saveFailures(), 0);
}

// The real files, failing where a FaultyFiles is told to, and checking the one write point that
// failed: when it is over (at the next write point, or at the end) the save file must be the old
// one or the new one, never a mix, and no temporary file of the game may be left.
class WatchedFiles final : public test::FaultyFiles {
 public:
  explicit WatchedFiles(std::string save) : save_(std::move(save)) {}
  Handle createExclusive(const std::string& path, std::optional<std::uint32_t> mode,
                         bool& taken) override {
    settle();
    before_ = readFile(save_);
    intended_.reset();
    return watch(FaultyFiles::createExclusive(path, mode, taken));
  }
  bool write(Handle file, std::string_view bytes) override {
    intended_ = std::string(bytes);
    return watch(FaultyFiles::write(file, bytes));
  }
  bool flush(Handle file) override { return watch(FaultyFiles::flush(file)); }
  bool rename(const std::string& from, const std::string& to) override {
    return watch(FaultyFiles::rename(from, to));
  }
  bool flushFolder(const std::string& folder) override {
    return watch(FaultyFiles::flushFolder(folder));
  }
  // Checks a failed write point that is over.
  void settle() {
    if (!pending_) return;
    pending_ = false;
    ++settled_;
    const std::string now = readFile(save_);
    EXPECT_TRUE(now == failedBefore_ || (failedIntended_ && now == *failedIntended_))
        << "the file is neither the old one nor the new one:\n"
        << now;
    for (const std::string& n : list(folderOf(save_)))
      EXPECT_FALSE(isTemporaryOf("savedata.ini", n)) << n << " left behind";
  }
  int settled() const { return settled_; }

 private:
  template <class T>
  T watch(T result) {
    if (failed() > seen_) {
      seen_ = failed();
      pending_ = true;
      failedBefore_ = before_;
      failedIntended_ = intended_;
    }
    return result;
  }
  std::string save_, before_, failedBefore_;
  std::optional<std::string> intended_, failedIntended_;
  bool pending_ = false;
  int seen_ = 0, settled_ = 0;
};

// A scripted game: the launch (which counts it), a setting, a ten-spot game at the largest bet,
// the speed. Returns the game's state at the end.
std::string playScript(Game& game) {
  game.tap("De5");
  game.tap("Go");
  game.tap("BetMax");
  for (int k = 1; k <= 10; ++k) game.tap("Normal" + std::to_string(k));
  game.tap("StartRoll");
  game.until([&] { return game.g().ispicking() == 0; });
  game.tap("SpeedPick");
  return dumpState(game.g());
}

TEST(SaveFaults, EachCallOfEachWritePointFailingKeepsTheOldFileOrTheNewOneAndPlayGoesOn) {
  test::FaultyFiles counting;
  Game dry(kSave, true, [&](Game& g) { g.world->saveStore().useFiles(counting); });
  const std::string end = playScript(dry);
  const int writePoints = counting.calls(test::FaultyFiles::Create);
  ASSERT_GE(writePoints, 5);
  for (int op = 0; op < test::FaultyFiles::kOps; ++op) {
    for (int k = 1; k <= writePoints; ++k) {
      SCOPED_TRACE(std::string(test::FaultyFiles::kNames[static_cast<size_t>(op)]) +
                   " failing at write point " + std::to_string(k));
      std::unique_ptr<WatchedFiles> files;
      testing::internal::CaptureStderr();
      Game game(kSave, true, [&](Game& g) {
        files = std::make_unique<WatchedFiles>(g.savePath());
        files->failAt(static_cast<test::FaultyFiles::Op>(op), k);
        g.world->saveStore().useFiles(*files);
      });
      EXPECT_EQ(playScript(game), end) << "the game did not go on as it would have";
      files->settle();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(files->settled(), 1);
      const size_t said = err.find("could not write the save file");
      EXPECT_NE(said, std::string::npos) << err;
      EXPECT_EQ(err.find("could not write", said + 1), std::string::npos) << "said twice";
      // One more write point, and the file holds everything the game does.
      save(*game.world, {&GameState::speedpick});
      expectWhole(game);
    }
  }
}

}  // namespace
}  // namespace vk
