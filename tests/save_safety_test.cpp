// The save file against the machine around it: names planted where the game writes, other copies
// of the game, a file that vanishes or is replaced, its permissions and someone else's lines.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "faulty_files.h"
#include "harness.h"
#include "runtime/file_replace.h"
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

}  // namespace
}  // namespace vk
