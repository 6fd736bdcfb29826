// Interruptions of the save file: the real program killed at random write moments, and writes
// that fail (no temporary file, a folder gone, a full disk, an unreadable file) while play goes on.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "faulty_files.h"
#include "game/recall.h"
#include "harness.h"
#include "runtime/file_replace.h"
#include "state/save_file.h"

extern char** environ;

namespace vk {
namespace {

// ---- reading a save file as the next launch would, strictly ----------------------------------

// The file's keys by "section/key", or an error naming the first line that is not canonical,
// not one of the 34 save keys, or not a finite number.
struct Parsed {
  std::map<std::string, double> values;
  std::string error;
  double operator()(const char* section, const char* key) const {
    auto it = values.find(std::string(section) + "/" + key);
    return it == values.end() ? 0 : it->second;
  }
  bool has(const char* section, const char* key) const {
    return values.count(std::string(section) + "/" + key) > 0;
  }
};

Parsed parseSave(const std::string& text) {
  Parsed p;
  std::istringstream in(text);
  std::string section, line;
  for (int n = 1; std::getline(in, line); ++n) {
    auto bad = [&](const std::string& why) {
      if (p.error.empty()) p.error = "line " + std::to_string(n) + " \"" + line + "\": " + why;
    };
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') bad("a broken header");
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      bad("no '='");
      continue;
    }
    const std::string key = line.substr(0, eq);
    bool known = false;
    for (const Field& f : saveKeys()) known = known || (section == f.section && key == f.name);
    if (!known) bad("not a save key");
    double v = 0;
    if (!IniStore::parseNumber(line.substr(eq + 1), v) || !std::isfinite(v)) bad("not a number");
    if (!p.values.emplace(section + "/" + key, v).second) bad("a repeated key");
  }
  return p;
}

// Everything a whole save file guarantees; empty when it holds.
std::string checkSave(const Parsed& s) {
  if (!s.error.empty()) return s.error;
  // The first launch writes its four settings one write each, in this order; any other key
  // comes later, so it implies all four.
  const char* settings[] = {"denom", "music", "theme", "speedpick"};
  size_t present = 0;
  while (present < 4 && s.has("prefs", settings[present])) ++present;
  for (size_t i = present; i < 4; ++i)
    if (s.has("prefs", settings[i])) return "settings written out of order";
  if (present < 4 && s.values.size() > present) return "a save without its settings";
  for (const Field& f : saveKeys()) {
    const double v = s(f.section, f.name);
    const double scaled = f.unit == Unit::Dollars ? v * 100 : v;
    if (std::fabs(scaled - std::round(scaled)) > 1e-6) return std::string(f.name) + " not whole";
  }
  // Invariant 6, as the file holds it.
  double tens = s("stats", "ball10h0");
  for (int h = 4; h <= 10; ++h) tens += s("stats", ("ball10h" + std::to_string(h)).c_str());
  if (s("stats", "ball10games") != tens) return "ball10games against its hit counters";
  if (s("fakemoney", "zerohits") > s("fakemoney", "losses")) return "zerohits above losses";
  if (s("fakemoney", "gooseeggs") > s("fakemoney", "bonuses")) return "gooseeggs above bonuses";
  if (s("fakemoney", "bonuswins") > 12 * s("fakemoney", "bonuses")) return "bonuswins too many";
  return "";
}

// ---- the program, killed at a moment its own writes choose -----------------------------------

struct Outcome {
  bool killed = false;
  int status = 0;  // exit status when not killed
  int events = 0;  // save-folder events seen before the kill
  std::string stderrText;
};

std::vector<char*> pointers(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (auto& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Starts the program on the script and kills it as soon as `killAt` events (creating, changing,
// closing or renaming a file) have happened in the save folder: the kill follows the program's
// own writes, never the clock, and may land between any two steps of a write.
Outcome runAndKill(const std::string& saveDir, const std::string& script, std::uint64_t seed,
                   int killAt) {
  Outcome r;
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  EXPECT_GE(watch, 0);
  EXPECT_GE(inotify_add_watch(watch, saveDir.c_str(),
                              IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO),
            0);
  int err[2];
  EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);

  std::vector<std::string> args{VK_BINARY, "--unpaced", "--save-dir", saveDir,
                                "--input", script,      "--seed",     std::to_string(seed)};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=dummy");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> argv = pointers(args), envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, VK_BINARY, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(err[1]);
  EXPECT_EQ(spawned, 0) << VK_BINARY;

  // Waits on the folder's events and on the program's stderr, whose end means it has ended.
  bool running = spawned == 0;
  while (running) {
    pollfd fds[2] = {{watch, POLLIN, 0}, {err[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents & POLLIN) {
      alignas(inotify_event) char buf[4096];
      for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;
             p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
          ++r.events;
      if (r.events >= killAt) {
        ::kill(pid, SIGKILL);
        break;
      }
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char buf[4096];
      const ssize_t n = ::read(err[0], buf, sizeof buf);
      if (n > 0) r.stderrText.append(buf, static_cast<size_t>(n));
      running = n > 0;
    }
  }
  int raw = 0;
  if (spawned == 0) ::waitpid(pid, &raw, 0);
  r.killed = WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  ::close(err[0]);
  ::close(watch);
  return r;
}

// One launch's script: settings pressed in a row (a write each frame), the first visit to the
// statistics screen, then ten-spot games at the fastest speed until frame 6000.
std::string launchScript(const Parsed& save) {
  std::ostringstream s;
  int f = 2;
  if (save("prefs", "firstlaunch") == 4) {  // this launch asks for a rating half a second in
    s << "35 tap NoButton\n";
    f = 36;
  }
  const char* settings[] = {"De5", "Classic", "De10", "Music", "De25", "Horror", "De1", "Music"};
  for (int i = 0; i < 48; ++i) s << f++ << " tap " << settings[i % 8] << "\n";
  s << f << " tap Play\n" << f + 2 << " back\n" << f + 4 << " tap Go\n" << f + 5 << " tap BetMax\n";
  f += 5;
  for (int k = 1; k <= 10; ++k) s << ++f << " tap Normal" << k << "\n";
  const int speed =
      save.has("prefs", "speedpick") ? static_cast<int>(save("prefs", "speedpick")) : 1;
  for (int i = speed; i < 3; ++i) s << ++f << " tap SpeedPick\n";
  for (f += 2; f < 6000; f += 270) s << f << " tap StartRoll\n";
  s << 6000 << " quit\n";
  return s.str();
}

TEST(CrashSafety, KillingTheProgramAtRandomWriteMomentsNeverDamagesTheSaveFile) {
  test::TempDir dir;
  const std::string saveDir = dir.file("save"), savePath = saveDir + "/savedata.ini";
  std::filesystem::create_directories(saveDir);
  std::mt19937_64 rng(20240312);
  // Most kills land among the settings writes at the start of a launch (a write a frame); every
  // eighth run waits for the first games, whose writes carry the balance and the statistics.
  constexpr int kKills = 56;
  int kills = 0, gameKills = 0, midWrite = 0, midRecallWrite = 0;
  double lastGames = 0, lastBonuses = 0;
  std::int64_t lastRecalled = 0;
  const std::string recallPath = saveDir + "/" + kRecallFile;
  bool written = false;
  for (int run = 0; kills < kKills && run < 2 * kKills; ++run) {
    const Parsed before = parseSave(test::readFile(savePath));
    const std::string script = dir.file("script.txt");
    test::writeFile(script, launchScript(before));
    const bool inGames = run % 8 == 7;
    const int killAt = inGames ? 204 + static_cast<int>(rng() % 32)  // the first games' writes
                               : 1 + static_cast<int>(rng() % 180);
    const Outcome r = runAndKill(saveDir, script, rng(), killAt);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(r.events) +
                 " events\n" + r.stderrText);
    ASSERT_TRUE(r.killed || r.status == 0) << "exit status " << r.status;
    kills += r.killed;
    // A temporary file of the game's still there: killed before its rename.
    bool inWrite = false, inRecallWrite = false;
    for (const auto& e : std::filesystem::directory_iterator(saveDir)) {
      inWrite = inWrite || isTemporaryOf("savedata.ini", e.path().filename().string());
      inRecallWrite = inRecallWrite || isTemporaryOf(kRecallFile, e.path().filename().string());
    }
    midWrite += r.killed && inWrite;
    midRecallWrite += r.killed && inRecallWrite;

    const bool exists = std::filesystem::exists(savePath);
    ASSERT_TRUE(exists || !written) << "the save file vanished";
    if (!exists) continue;
    written = true;
    const Parsed now = parseSave(test::readFile(savePath));
    ASSERT_EQ(checkSave(now), "") << test::readFile(savePath);
    // Nothing saved is ever taken back: the counts only grow from one launch to the next.
    const double games = now("fakemoney", "wins") + now("fakemoney", "losses");
    gameKills += r.killed && games > before("fakemoney", "wins") + before("fakemoney", "losses");
    EXPECT_GE(games, lastGames);
    EXPECT_GE(now("fakemoney", "bonuses"), lastBonuses);
    lastGames = games;
    lastBonuses = now("fakemoney", "bonuses");

    // The recall record beside it is whole too: it reads as a record that adds up, and once
    // the next launch has made it agree with the save file, its newest game is the last one the
    // save file counts (none skipped, none it does not count), and only moves on.
    ASSERT_TRUE(std::filesystem::exists(recallPath) || games == 0) << "the record vanished";
    if (!std::filesystem::exists(recallPath)) continue;
    std::optional<Recall> recall = readRecall(IniStore(recallPath));
    ASSERT_TRUE(recall.has_value()) << test::readFile(recallPath);
    GameState saved;
    const IniStore saveStore(savePath);
    for (const Field& f : saveKeys()) saved.*f.member = readStored(saveStore, f);
    testing::internal::CaptureStderr();
    agreeWithSave(*recall, saved);
    testing::internal::GetCapturedStderr();
    const std::int64_t newest = recall->games.empty() ? 0 : recall->games.back().number;
    EXPECT_GE(newest, lastRecalled);
    EXPECT_EQ(static_cast<double>(newest), games);
    lastRecalled = newest;
  }
  EXPECT_GE(kills, kKills);
  EXPECT_GE(gameKills, 3) << "too few kills after a game had been saved";
  EXPECT_GE(midWrite, 1) << "no kill interrupted a write";
  RecordProperty("kills", kills);
  RecordProperty("killsAfterAGame", gameKills);
  RecordProperty("killsInAWrite", midWrite);
  RecordProperty("killsInARecallWrite", midRecallWrite);
  EXPECT_GT(lastRecalled, 0) << "no game was ever recalled";
  EXPECT_GT(lastGames, 0) << "no game was ever saved";
}

// ---- writes that fail while the game goes on -------------------------------------------------

const char* kSave =
    "[prefs]\ndenom=5\nmusic=1\ntheme=1\nspeedpick=3\nfirstlaunch=2\n"
    "[fakemoney]\ncredit=50\nwins=3\nlosses=4\nzerohits=1\n"
    "[stats]\nball10games=7\nball10h0=4\nball10h4=3\n";

// Plays one ten-spot game to its end (a bonus included), from the game screen.
void playGame(test::Game& game) {
  for (int k = 1; game.g().numberspicked < 10; ++k) game.tap("Normal" + std::to_string(k));
  game.tap("StartRoll");
  game.until([&] { return game.g().ispicking() == 0; });
}

struct Failure {
  const char* name;
  void (*inject)(test::Game&);
  void (*heal)(test::Game&);
  bool oldFileStays;
};

test::FaultyFiles noNewFiles;  // as in a read-only folder, which does not stop root

const Failure kFailures[] = {
    {"no temporary file can be made (a read-only folder)",
     [](test::Game& g) {
       noNewFiles.failAt(test::FaultyFiles::Create, 1, true);
       g.world->saveStore().useFiles(noNewFiles);
     },
     [](test::Game& g) { g.world->saveStore().useFiles(systemFiles()); }, true},
    {"the save folder disappears", [](test::Game& g) { std::filesystem::remove_all(g.dir.path()); },
     [](test::Game& g) { std::filesystem::create_directories(g.dir.path()); }, false},
    {"a full disk", [](test::Game& g) { g.world->failSaveWrites(true); },
     [](test::Game& g) { g.world->failSaveWrites(false); }, true},
};

TEST(SaveFailure, PlayGoesOnTheOldFileStaysAndTheFirstGoodWriteCatchesUp) {
  for (const Failure& f : kFailures) {
    SCOPED_TRACE(f.name);
    test::Game game(kSave, true);
    game.tap("Go");
    game.tap("BetMax");
    playGame(game);
    const std::string before = game.saveText();

    f.inject(game);
    testing::internal::CaptureStderr();
    const std::int64_t games = game.g().wins + game.g().losses;
    for (int i = 0; i < 3; ++i) playGame(game);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.g().wins + game.g().losses, games + 3) << "the game stopped";
    const size_t message = err.find("could not write the save file");
    EXPECT_NE(message, std::string::npos) << err;
    EXPECT_EQ(err.find("could not write the save file", message + 1), std::string::npos)
        << "said twice";
    // The recall file beside it may fail with it, and then says so once of its own.
    const size_t recall = err.find("recall.ini");
    if (recall != std::string::npos) {
      EXPECT_EQ(err.find("recall.ini", recall + 1), std::string::npos) << "said twice";
    }
    if (f.oldFileStays) {
      EXPECT_EQ(game.saveText(), before);
    }

    // One successful write later the file holds every saved field as the game does, so the
    // statistics counted while writes failed are not lost and their invariants hold in the file.
    f.heal(game);
    game.tap("SpeedPick");
    IniStore file(game.savePath());
    for (const Field& k : saveKeys()) EXPECT_EQ(readStored(file, k), game.g().*k.member) << k.name;
    EXPECT_EQ(checkSave(parseSave(game.saveText())), "");
  }
}

TEST(SaveFailure, ASaveFileThatCannotBeReadIsNeverReplaced) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    bool needsNonRoot;  // permissions do not stop root
  } cases[] = {
      {"a folder in the file's place",
       [](const std::string& path) { std::filesystem::create_directories(path + "/keep"); }, false},
      {"a file without read permission",
       [](const std::string& path) {
         test::writeFile(path, kSave);
         std::filesystem::permissions(path, std::filesystem::perms::none);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;
    test::TempDir dir;
    const std::string path = dir.file("savedata.ini");
    c.make(path);
    const auto type = std::filesystem::status(path).type();
    testing::internal::CaptureStderr();
    HeadlessPlatform platform(dir.path().string() + "/");
    SeededRandom random(3);
    auto world = makeWorld(platform, random, path);
    launch(*world);
    for (int i = 0; i < 10; ++i) world->frame();
    const std::string err = testing::internal::GetCapturedStderr();
    // The game runs on defaults, says once that it cannot save, and leaves the file alone.
    EXPECT_EQ(world->state().denom, 1);
    EXPECT_NE(err.find("could not write the save file"), std::string::npos) << err;
    EXPECT_EQ(std::filesystem::status(path).type(), type);
    IniStore store(path);
    store.write("prefs", "denom", 5);
    EXPECT_FALSE(store.close());
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    if (std::filesystem::is_regular_file(path)) {
      EXPECT_EQ(test::readFile(path), kSave);
    }
  }
}

}  // namespace
}  // namespace vk
