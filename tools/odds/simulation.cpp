// Simulation: a launched game driven by taps like a player, with nothing drawn or heard; or the
// same games through the rule functions alone, a thousand times faster.
#include "simulation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "bonus/curtains.h"
#include "game/draw.h"
#include "game/game_rules.h"
#include "game/paytable.h"
#include "game/round.h"
#include "game/round_counts.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/random.h"
#include "screens/screens.h"
#include "state/keno_world.h"

namespace vk::odds {
namespace {

// Far more frames than the longest bonus takes: a game that never ends is a fault, not a wait.
constexpr std::uint64_t kFramesPerGameLimit = 100000;

// Where the save folder goes: TMPDIR when it is set, else memory-backed storage when the system
// has it. Only the launch and the setting up write the file there, each write flushed to disk;
// the games then keep the store in memory.
std::filesystem::path scratchParent() {
  const char* chosen = std::getenv("TMPDIR");
  std::error_code ec;
  if ((!chosen || !*chosen) && std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// A save folder of the run's own, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (scratchParent() / "velmora-keno-odds-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a temporary folder like " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A press on the middle of the object's image, then the frame that delivers it.
void tap(KenoWorld& w, const Object& o) {
  Box b{};
  if (!o.box(b)) throw std::runtime_error(o.name() + " has no image to tap");
  w.press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  w.frame();
}

void tap(KenoWorld& w, const std::string& name) {
  const Object* o = w.findByName(name);
  if (!o) throw std::runtime_error("no " + name + " to tap");
  tap(w, *o);
}

// Lets the pending wait end in the next frame. Outcomes hang only on the order in which the
// game asks the random source for numbers, and while a game or its bonus runs exactly one wait
// is pending at a time (a link of START's chain, or else a curtain's hold), so no order changes.
void hurry(KenoWorld& w, StartRoll& start) {
  bool waiting = false;
  for (int k = kDrawTick; k <= kBonusEnd; ++k) {
    if (start.timerLeft(k) > 1) start.setTimer(k, 1);
    waiting = waiting || start.timerPending(k);
  }
  if (waiting) return;
  w.each<CurtainHalf>([](CurtainHalf& half) {
    if (half.timerLeft(0) > 1) half.setTimer(0, 1);
  });
}

// One game's result into the tally: its hits, what it paid itself, and its bonus total.
void count(Tally& t, std::int64_t hits, std::int64_t gamePaid, bool bonus, std::int64_t bonusPaid) {
  t.games += 1;
  t.hits.at(static_cast<size_t>(hits)) += 1;
  if (gamePaid > 0) t.wins += 1;
  t.paid += gamePaid;
  if (bonus) {
    t.bonuses += 1;
    t.bonusPaid += bonusPaid;
  }
  // At most 10 credits x (2000 + 12 x 4000) = 500,000: its square fits 64 bits.
  const auto result = static_cast<std::uint64_t>(gamePaid + bonusPaid);
  t.paidSquares.add(result * result);
}

// The twenty balls of one game, asked of the random source as the game's draw ticks ask it (a
// number already drawn is asked again), on the spots 1 to `spots`: its hits, and whether its
// last ball hit.
struct Drawn {
  int hits = 0;
  bool lastHit = false;
};
Drawn drawGame(RandomSource& random, int spots) {
  std::array<int, 21> z{};
  Drawn d;
  for (int ball = 1; ball <= kBallsPerGame;) {
    const int p = drawnNumber(random, z, kBallsPerGame);
    if (p == 0) continue;
    z[static_cast<size_t>(ball++)] = p;
    d.lastHit = p <= spots;
    d.hits += d.lastHit ? 1 : 0;
  }
  return d;
}

// The games through the rules alone: the draw, the paytable and the bonus trigger the game's
// objects call, with no frame, timer, save or sound. The same seed draws the same numbers as a
// world would (the start-up seeds its random source with it, and nothing before the first START
// asks it for any), so both ways count the same games.
Tally simulateRules(const SimulationSettings& s,
                    const std::function<void(std::uint64_t)>& progress) {
  constexpr std::uint64_t kProgressEvery = 4096;
  SeededRandom random(s.seed);
  Tally t;
  t.hits.assign(static_cast<size_t>(s.spots) + 1, 0);
  const auto started = std::chrono::steady_clock::now();
  for (std::uint64_t n = 0; n < s.games; ++n) {
    const Drawn game = drawGame(random, s.spots);
    const std::int64_t gamePaid = Paytable::payout(s.spots, game.hits, s.bet, false);
    const bool bonus = startsBonus(s.spots, game.hits, game.lastHit);
    std::int64_t bonusPaid = 0;
    for (int free = 0; bonus && free < kBonusGames; ++free)
      bonusPaid += Paytable::payout(s.spots, drawGame(random, s.spots).hits, s.bet, true);
    count(t, game.hits, gamePaid, bonus, bonusPaid);
    if (progress && (t.games % kProgressEvery == 0 || t.games == s.games)) progress(t.games);
  }
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return t;
}

// The games through a launched world, tapped like a player and run frame by frame.
Tally simulateWorld(const SimulationSettings& s,
                    const std::function<void(std::uint64_t)>& progress) {
  ScratchFolder folder;
  HeadlessPlatform platform(folder.path() + "/");
  platform.recordDrawing = false;
  SeededRandom random(s.seed);
  std::unique_ptr<KenoWorld> world = makeWorld(platform, random, folder.path() + "/savedata.ini");
  world->fixedSeed = s.seed;  // the start-up seeds the random source with it
  world->setDrawing(false);   // nothing is shown, so frames skip their draw
  launch(*world);
  GameState& g = world->state();
  g.speedpick = 3;  // the fastest draw; the pace changes no outcome
  tap(*world, "Go");
  for (std::int64_t i = 0; i < s.bet; ++i) tap(*world, "BetOne");
  for (int k = 1; k <= s.spots; ++k) tap(*world, "Normal" + std::to_string(k));
  if (g.bet != s.bet || g.numberspicked != s.spots)
    throw std::runtime_error("the game did not take the bet and the spots");
  // Every game writes the save file twice (the stake, the settlement), and nobody reads it back.
  world->keepSaveInMemory();

  StartRoll* start = world->first<StartRoll>();
  if (!start) throw std::runtime_error("no StartRoll on the game screen");
  Tally t;
  t.hits.assign(static_cast<size_t>(s.spots) + 1, 0);
  const std::uint64_t firstFrame = world->frameNumber();
  const auto started = std::chrono::steady_clock::now();
  for (std::uint64_t n = 0; n < s.games; ++n) {
    tap(*world, *start);
    if (g.ispicking() != 1) throw std::runtime_error("START refused a game");
    const std::uint64_t pressed = world->frameNumber();
    bool bonus = false;
    while (g.ispicking() == 1) {
      if (world->frameNumber() - pressed > kFramesPerGameLimit)
        throw std::runtime_error("a game did not end");
      if (s.fastTimers) hurry(*world, *start);
      world->frame();
      bonus = bonus || g.bonusauto() == 1;
    }
    platform.clearSounds();  // nobody listens, and a long run would keep millions of them
    // The bonus end shows the triggering game's payout plus the bonus total in paid.
    const std::int64_t gamePaid = bonus ? g.paid2 : g.paid;
    count(t, g.hit, gamePaid, bonus, bonus ? g.paid - g.paid2 : 0);
    if (progress) progress(t.games);
  }
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  t.frames = world->frameNumber() - firstFrame;
  return t;
}

}  // namespace

Tally simulate(const SimulationSettings& s, const std::function<void(std::uint64_t)>& progress) {
  return s.world ? simulateWorld(s, progress) : simulateRules(s, progress);
}

Tally& Tally::operator+=(const Tally& o) {
  games += o.games;
  if (hits.size() < o.hits.size()) hits.resize(o.hits.size(), 0);
  for (size_t h = 0; h < o.hits.size(); ++h) hits[h] += o.hits[h];
  wins += o.wins;
  paid += o.paid;
  bonuses += o.bonuses;
  bonusPaid += o.bonusPaid;
  paidSquares += o.paidSquares;
  frames += o.frames;
  seconds += o.seconds;
  return *this;
}

std::uint64_t partSeed(std::uint64_t seed, int spots, int part) {
  // splitmix64's finaliser: seeds a step apart give unrelated streams.
  const auto mix = [](std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
  };
  return mix(mix(seed) + (static_cast<std::uint64_t>(spots) << 32) +
             static_cast<std::uint64_t>(part));
}

Run simulateAll(const std::vector<SimulationSettings>& runs, int threads,
                const std::function<void(std::uint64_t)>& progress) {
  struct Part {
    size_t run;
    SimulationSettings settings;
  };
  // The parts in turn of every simulation, so that all of them advance together. Several parts
  // a thread: a thread whose core other work holds takes fewer of them instead of holding up the
  // end of the run. The split depends on the thread count alone, so a run stays reproducible.
  constexpr int kPartsPerThread = 8;
  std::vector<Part> parts;
  const int count = threads * kPartsPerThread;
  const auto split = static_cast<std::uint64_t>(count);
  for (int i = 0; i < count; ++i) {
    for (size_t r = 0; r < runs.size(); ++r) {
      const std::uint64_t games =
          runs[r].games / split + (static_cast<std::uint64_t>(i) < runs[r].games % split ? 1 : 0);
      if (games == 0) continue;
      SimulationSettings s = runs[r];
      s.games = games;
      s.seed = partSeed(runs[r].seed, runs[r].spots, i);
      parts.push_back({r, s});
    }
  }
  // One cache line per counter: each part bumps its own after every game.
  struct alignas(64) Counter {
    std::atomic<std::uint64_t> games{0};
  };
  std::vector<Counter> done(parts.size());
  std::vector<Tally> tallies(parts.size());
  std::vector<std::exception_ptr> failures(parts.size());
  std::atomic<size_t> next = 0, finished = 0;
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < std::min<int>(threads, static_cast<int>(parts.size())); ++w) {
    workers.emplace_back([&] {
      for (size_t i = next++; i < parts.size(); i = next++) {
        try {
          tallies[i] = simulate(parts[i].settings, [&done, i](std::uint64_t n) {
            done[i].games.store(n, std::memory_order_relaxed);
          });
        } catch (...) {
          failures[i] = std::current_exception();
        }
        finished += 1;
      }
    });
  }
  while (finished.load() < parts.size()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::uint64_t all = 0;
    for (const Counter& d : done) all += d.games.load(std::memory_order_relaxed);
    if (progress) progress(all);
  }
  for (std::thread& w : workers) w.join();
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
  Run result;
  result.threads = threads;
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  result.tallies.resize(runs.size());
  for (size_t i = 0; i < parts.size(); ++i) result.tallies[parts[i].run] += tallies[i];
  for (size_t r = 0; r < runs.size(); ++r)
    result.tallies[r].hits.resize(static_cast<size_t>(runs[r].spots) + 1, 0);
  return result;
}

}  // namespace vk::odds
