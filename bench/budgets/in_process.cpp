// In-process measures on a headless world of the game and the game's random source.
#include "in_process.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/recall.h"
#include "runtime/file_replace.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/ini_store.h"
#include "runtime/random.h"
#include "screens/screens.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace vk::bench {
namespace {

double threadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void tap(KenoWorld& w, const std::string& name) {
  const Object* o = w.findByName(name);
  Box b{};
  if (!o || !o->box(b)) throw std::runtime_error("no " + name + " to tap");
  w.press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  w.frame();
}

// The replace of a write point before: create-and-truncate a fixed name, write, flush, rename.
void replaceAsBefore(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  const int f = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool ok = f >= 0 &&
                  ::write(f, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(f) == 0;
  if (f >= 0) ::close(f);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0)
    throw std::runtime_error("the earlier replace could not write " + path);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double headlessFrameSeconds(const std::string& saveFolder, int frames) {
  std::vector<double> perFrame;
  for (int run = 0; run < 5; ++run) {
    HeadlessPlatform platform(saveFolder);
    SeededRandom random(7);
    auto world = makeWorld(platform, random, saveFolder + "savedata.ini");
    world->fixedSeed = 7;
    launch(*world);
    tap(*world, "Go");
    tap(*world, "BetMax");
    for (int k = 1; k <= 10; ++k) tap(*world, "Normal" + std::to_string(k));
    tap(*world, "StartRoll");
    const double start = threadCpu();
    for (int f = 0; f < frames; ++f) world->frame();
    perFrame.push_back((threadCpu() - start) / frames);
    if (world->state().ispicking() != 1) throw std::runtime_error("the draw ended too soon");
  }
  return median(perFrame);
}

double samplerGamesPerSecond() {
  SeededRandom random(1);
  std::array<int, 81> board{};
  for (int k = 0; k < 80; ++k) board[static_cast<size_t>(k)] = k + 1;
  std::uint64_t games = 0, hits = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (elapsed < 0.5) {
    for (int g = 0; g < 10000; ++g, ++games) {
      // A partial Fisher-Yates shuffle: the first 20 places end up a uniform draw.
      for (std::uint32_t i = 0; i < 20; ++i) {
        const std::uint32_t j = i + random.upTo(79 - i);
        std::swap(board[i], board[j]);
        hits += board[i] <= 5 ? 1 : 0;
      }
    }
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (hits == 0) throw std::runtime_error("the sampler never hit a spot");
  return static_cast<double>(games) / elapsed;
}

WritePoint writePointSeconds(const std::string& saveFolder, int count, std::size_t junkBytes) {
  const FolderLock lock(systemFiles(), saveFolder, kLockFile);
  if (lock.status() != LockStatus::Held)
    throw std::runtime_error("the save folder could not be locked: " + lock.why());
  if (junkBytes > 0) {
    std::string junk = "[junk]\n";
    for (int i = 0; junk.size() < junkBytes; ++i)
      junk += "line" + std::to_string(i) + "=" + std::string(40, 'x') + "\n";
    std::ofstream(saveFolder + "savedata.ini", std::ios::binary) << junk;
  }
  HeadlessPlatform platform(saveFolder);
  SeededRandom random(1);
  auto world = makeWorld(platform, random, saveFolder + "savedata.ini");
  launch(*world);
  const std::string other = saveFolder + "before.ini";
  std::vector<double> times, before;
  for (int i = 0; i < count; ++i) {
    world->state().credit += 1;
    auto start = std::chrono::steady_clock::now();
    save(*world, {&GameState::credit});
    times.push_back(secondsSince(start));
    std::string text;
    FileInfo info;
    systemFiles().read(world->savePath(), text, info);  // leaves the game's own copy alone
    start = std::chrono::steady_clock::now();
    replaceAsBefore(other, text);
    before.push_back(secondsSince(start));
  }
  if (world->saveFailures() > 0) throw std::runtime_error("the save file could not be written");
  return {median(times), median(before)};
}

SettlementWrites settlementWritesSeconds(const std::string& saveFolder, int count) {
  const FolderLock lock(systemFiles(), saveFolder, kLockFile);
  if (lock.status() != LockStatus::Held)
    throw std::runtime_error("the save folder could not be locked: " + lock.why());
  HeadlessPlatform platform(saveFolder);
  SeededRandom random(1);
  auto world = makeWorld(platform, random, saveFolder + "savedata.ini");
  launch(*world);
  // A lost three-spot game of one credit at one cent, as the settlement leaves the state.
  GameState& g = world->state();
  g.denom2 = 1;
  g.bet = 1;
  g.credit = 100000;
  for (int k = 1; k <= 3; ++k) g.n[static_cast<size_t>(k)] = Marked;
  for (int b = 1; b <= 20; ++b) g.z[static_cast<size_t>(b)] = 60 + b;
  const std::vector<FieldPtr> keys{&GameState::losses, &GameState::overall, &GameState::zerohits,
                                   spotNetKey(3)};
  auto lose = [&] {
    g.losses += 1;
    g.overall -= 1;
    g.zerohits += 1;
    g.*spotNetKey(3) -= 1;
  };
  auto settle = [&] {
    lose();
    recordGame(*world, false, g.credit + 1);
    save(*world, keys);
  };
  // The same as the recall's write point made it before: the whole record read back from the
  // file's INI copy, the game added, the record written.
  auto settleAsBefore = [&] {
    lose();
    capStored(*world);
    Recall record = readRecall(world->currentFile(kRecallFile)).value_or(Recall{});
    RecallGame game = record.games.back();
    game.number = record.next++;
    record.games.push_back(game);
    if (record.games.size() > static_cast<size_t>(kRecallGames) + 1)
      record.games.erase(record.games.begin());
    record.saved = SavedCounts{countedGames(g), g.bonuswins, g.gooseeggs};
    IniStore store = world->openFile(kRecallFile);
    writeRecall(store, record);
    world->closeFile(store, kRecallFile);
    save(*world, keys);
  };
  for (int i = 0; i < kRecallGames; ++i) settle();  // a full record
  std::vector<double> times, saveOnly, asBefore;
  for (int i = 0; i < count; ++i) {
    auto start = std::chrono::steady_clock::now();
    settle();
    times.push_back(secondsSince(start));
    start = std::chrono::steady_clock::now();
    save(*world, keys);
    saveOnly.push_back(secondsSince(start));
    start = std::chrono::steady_clock::now();
    settleAsBefore();
    asBefore.push_back(secondsSince(start));
  }
  if (world->saveFailures() > 0) throw std::runtime_error("the save file could not be written");
  return {median(times), median(saveOnly), median(asBefore)};
}

}  // namespace vk::bench
