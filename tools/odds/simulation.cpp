// Simulation: a launched game driven by taps like a player, with nothing drawn or heard.
#include "simulation.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "bonus/curtains.h"
#include "game/draw.h"
#include "game/round.h"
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

}  // namespace

Tally simulate(const SimulationSettings& s, const std::function<void(std::uint64_t)>& progress) {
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
    if (g.ispicking != 1) throw std::runtime_error("START refused a game");
    const std::uint64_t pressed = world->frameNumber();
    bool bonus = false;
    while (g.ispicking == 1) {
      if (world->frameNumber() - pressed > kFramesPerGameLimit)
        throw std::runtime_error("a game did not end");
      if (s.fastTimers) hurry(*world, *start);
      world->frame();
      bonus = bonus || g.bonusauto == 1;
    }
    platform.clearSounds();  // nobody listens, and a long run would keep millions of them
    t.games += 1;
    t.hits.at(static_cast<size_t>(g.hit)) += 1;
    // The bonus end shows the triggering game's payout plus the bonus total in paid.
    const std::int64_t gamePaid = bonus ? g.paid2 : g.paid;
    if (gamePaid > 0) t.wins += 1;
    t.paid += gamePaid;
    if (bonus) {
      t.bonuses += 1;
      t.bonusPaid += g.paid - g.paid2;
    }
    if (progress) progress(t.games);
  }
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  t.frames = world->frameNumber() - firstFrame;
  return t;
}

std::vector<Tally> simulateEach(const std::vector<SimulationSettings>& runs,
                                const std::function<void(std::uint64_t)>& progress) {
  std::vector<Tally> tallies(runs.size());
  std::vector<std::exception_ptr> failures(runs.size());
  std::vector<std::atomic<std::uint64_t>> done(runs.size());
  std::atomic<size_t> finished = 0;
  std::vector<std::thread> workers;
  for (size_t i = 0; i < runs.size(); ++i) {
    workers.emplace_back([&, i] {
      try {
        tallies[i] = simulate(runs[i], [&](std::uint64_t n) { done[i].store(n); });
      } catch (...) {
        failures[i] = std::current_exception();
      }
      finished += 1;
    });
  }
  while (finished.load() < runs.size()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::uint64_t all = 0;
    for (const auto& d : done) all += d.load();
    if (progress) progress(all);
  }
  for (std::thread& w : workers) w.join();
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
  return tallies;
}

}  // namespace vk::odds
