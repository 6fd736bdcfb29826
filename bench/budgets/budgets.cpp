// velmora-bench-budgets: the game's performance budgets, each measured against its floor in one
// run on one machine, printed as a Markdown table. Needs an X server (./scripts/bench starts one).
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "decoded.h"
#include "frame_times.h"
#include "in_process.h"
#include "runtime/cores.h"
#include "spawn.h"

namespace fs = std::filesystem;
using namespace vk::bench;

namespace {

constexpr int kFrames = 600;     // frames of the frame-cost and idle runs (10 s at 60 Hz)
constexpr int kDrawPrefix = 14;  // frames of the script below, up to the draw's start
constexpr double kFrameBudget = 1.0 / 60;
// The mixer runs without a sound card; or SDL finds no sound at all, and the game runs silent.
const std::vector<std::string> kEnv{"SDL_AUDIODRIVER=dummy"};
const std::vector<std::string> kSilent{"SDL_AUDIODRIVER=none"};

// From the title screen to a ten-spot game at the largest bet, its draw started in the last frame.
constexpr const char* kDrawScript =
    "2 tap Go\n3 tap BetMax\n"
    "4 tap Normal1\n5 tap Normal2\n6 tap Normal3\n7 tap Normal4\n8 tap Normal5\n"
    "9 tap Normal6\n10 tap Normal7\n11 tap Normal8\n12 tap Normal9\n13 tap Normal10\n"
    "14 tap StartRoll\n";

struct Settings {
  std::string game, floor, odds;
  int repeats = 7;
  int games = 20000;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string fixed(double v, int places) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  return buf;
}

std::string grouped(double v) {
  std::string digits = fixed(v, 0), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A new folder of this run's own in the temporary folder (TMPDIR): two runs from one build never
// share their files.
std::string scratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-bench-XXXXXX";
  if (!mkdtemp(name.data()))
    throw std::runtime_error("cannot make a scratch folder " + name + ": " + std::strerror(errno));
  return name;
}

class Bench {
 public:
  explicit Bench(Settings s) : s_(std::move(s)), work_(scratchFolder()) {
    script_ = work_ + "/draw.txt";
    std::ofstream(script_) << kDrawScript;
  }

  // A program run whose failure ends the benchmark.
  Run launch(std::vector<std::string> argv, const std::string& out = "",
             const std::vector<std::string>& env = kEnv) {
    const Run r = run(argv, env, out, work_ + "/stderr.txt");
    if (r.status != 0) throw std::runtime_error(r.failure);
    return r;
  }
  // The game with a save folder of its own, as on a first launch.
  Run game(std::vector<std::string> args, const std::string& out = "",
           const std::vector<std::string>& env = kEnv) {
    const std::string save = work_ + "/save-" + std::to_string(++saves_);
    args.insert(args.begin(), {s_.game, "--save-dir", save});
    // A raster cache of the bench's own unless the run names one: never the user's.
    std::vector<std::string> withCache = env;
    if (std::none_of(env.begin(), env.end(),
                     [](const std::string& e) { return e.rfind("VK_RASTER_CACHE=", 0) == 0; }))
      withCache.push_back("VK_RASTER_CACHE=" + work_ + "/rasters");
    Run r = launch(args, out, withCache);
    fs::remove_all(save);
    return r;
  }
  Run floor(std::vector<std::string> args) {
    args.insert(args.begin(), s_.floor);
    return launch(args);
  }

  void row(const std::string& what, const std::string& game, const std::string& floor, double ratio,
           const std::string& budget, bool met) {
    rows_.push_back("| " + what + " | " + game + " | " + floor + " | " +
                    (ratio > 0 ? fixed(ratio, 2) : "") + " | " + budget + " | " +
                    (met ? "met" : "**missed**") + " |");
    missed_ = missed_ || !met;
  }
  void figure(const std::string& what, const std::string& value, const std::string& against,
              double ratio = 0) {
    rows_.push_back("| " + what + " | " + value + " | " + against + " | " +
                    (ratio > 0 ? fixed(ratio, 2) : "") + " | | |");
  }

  // Seconds from a run's spawn to the first frame it presented, as the program marked it.
  static double toFirstPresent(const Run& r, const std::string& mark) {
    std::ifstream in(mark);
    long long ns = 0;
    if (!(in >> ns) || ns <= 0) throw std::runtime_error(mark + ": no first present marked");
    return static_cast<double>(ns) * 1e-9 - r.started;
  }

  // Two measures of start-up. To the first presented frame of the title screen, with sound, as
  // the program marks it. And process start to exit around that frame, silent: closing SDL's
  // sound device waits two mixer buffers for the sound to drain, which is the end of a run, not
  // its start, and the floor has no sound at all.
  void startUp() {
    std::vector<double> g, gCpu, gSound, f, fCpu, gFirst, fFirst, gCold, gColdCpu;
    const std::vector<std::string> args{"--frames", "1", "--unpaced"};
    const std::string mark = work_ + "/present.txt";
    // Two frames: the game opens its sound device once the first is on screen, and a run with
    // sound should open it.
    const std::vector<std::string> marked{"--frames", "2", "--unpaced", "--mark-present", mark};
    // The first frame's rasters come from the cache folder from the second launch on; a first
    // launch finds it empty.
    game(args, "", kSilent);  // fills the bench's cache
    for (int i = 0; i < s_.repeats * 2 + 1; ++i) {
      Run fr = floor(marked);
      f.push_back(fr.wall);
      fCpu.push_back(fr.cpu);
      fFirst.push_back(toFirstPresent(fr, mark));
      const Run gs = game(args, "", kSilent);
      g.push_back(gs.wall);
      gCpu.push_back(gs.cpu);
      Run gr = game(marked);
      gSound.push_back(gr.wall);
      gFirst.push_back(toFirstPresent(gr, mark));
      const std::string empty = work_ + "/rasters-empty-" + std::to_string(i);
      std::vector<std::string> cold = kSilent;
      cold.push_back("VK_RASTER_CACHE=" + empty);
      const Run gc = game(args, "", cold);
      gCold.push_back(gc.wall);
      gColdCpu.push_back(gc.cpu);
      fs::remove_all(empty);
    }
    const std::string n = std::to_string(g.size());
    const double first = median(gFirst) / median(fFirst);
    row("Start-up with sound through SDL's dummy driver: process start to the first presented "
        "frame of the title screen (median of " +
            n + ")",
        fixed(median(gFirst) * 1000, 0) + " ms", fixed(median(fFirst) * 1000, 0) + " ms", first,
        "≤ 1.15", first <= 1.15);
    const double ratio = median(g) / median(f);
    row("Start-up: process start to exit around the first presented frame, without sound "
        "(median of " +
            n + ")",
        fixed(median(g) * 1000, 0) + " ms", fixed(median(f) * 1000, 0) + " ms", ratio, "≤ 1.15",
        ratio <= 1.15);
    const double cpu = median(gCpu) / median(fCpu);
    row("Start-up as above: CPU time, every thread's", fixed(median(gCpu) * 1000, 0) + " ms",
        fixed(median(fCpu) * 1000, 0) + " ms", cpu, "≤ 1.6", cpu <= 1.6);
    figure("Start-up as above on a first launch, the raster cache empty: wall / CPU time",
           fixed(median(gCold) * 1000, 0) + " / " + fixed(median(gColdCpu) * 1000, 0) + " ms",
           fixed(median(f) * 1000, 0) + " / " + fixed(median(fCpu) * 1000, 0) + " ms",
           median(gCold) / median(f));
    figure("Start-up to exit after the second frame, with sound (its close waits 46 ms)",
           fixed(median(gSound) * 1000, 0) + " ms", fixed(median(f) * 1000, 0) + " ms",
           median(gSound) / median(f));
  }

  void frameCost() {
    std::vector<double> gShort, gLong, fShort, fLong;
    long peak = 0, floorPeak = 0;
    const std::string frames = std::to_string(kDrawPrefix + kFrames);
    const std::string state = work_ + "/state.txt";
    for (int i = 0; i < s_.repeats; ++i) {
      gShort.push_back(
          game({"--unpaced", "--input", script_, "--frames", std::to_string(kDrawPrefix)}).cpu);
      Run r = game({"--unpaced", "--input", script_, "--frames", frames, "--dump-state", state});
      gLong.push_back(r.cpu);
      peak = std::max(peak, r.peakKb);
      std::ifstream in(state);
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("\nispicking=1\n") == std::string::npos)
        throw std::runtime_error("the game's draw did not last the measured frames");
      fShort.push_back(floor({"--unpaced", "--frames", "0"}).cpu);
      Run fr = floor({"--unpaced", "--frames", std::to_string(kFrames)});
      fLong.push_back(fr.cpu);
      floorPeak = std::max(floorPeak, fr.peakKb);
    }
    const double g = (median(gLong) - median(gShort)) / kFrames;
    const double f = (median(fLong) - median(fShort)) / kFrames;
    row("Frame, SDL backend: CPU time of one of 600 frames of the game screen during a draw, "
        "unpaced",
        fixed(g * 1e3, 3) + " ms", fixed(f * 1e3, 3) + " ms", g / f, "≤ 2", g <= 2 * f);
    drawPeakKb_ = peak;
    floorPeakKb_ = floorPeak;

    const double h = headlessFrameSeconds(work_ + "/", kFrames);
    row("Frame, headless backend: CPU time of one frame of the game screen during a draw",
        fixed(h * 1e6, 1) + " µs", "", 0,
        "< 1 % of 16.7 ms (" + fixed(h / kFrameBudget * 100, 3) + " %)", h < kFrameBudget / 100);
  }

  // A ball's frame of a draw, unpaced: the game writes each frame's time split into its own part
  // (steps, drawing recorded, texts rasterised) and the renderer's (the canvas drawn from the
  // recorded commands, then shown); the floor draws as many sprites and texts the game's way,
  // one frame in every interval between balls, and presents nothing in between, as the game.
  void drawFrames() {
    constexpr int kBallInterval = 45;  // frames between balls at the first speed
    DrawFrames ours, bare;
    const std::string times = work_ + "/frame-times.txt";
    for (int i = 0; i < std::max(1, s_.repeats / 2); ++i) {
      game({"--unpaced", "--input", script_, "--frames", std::to_string(kDrawPrefix + kFrames),
            "--frame-times", times});
      if (!addDrawFrames(times, ours)) throw std::runtime_error("the game's draw drew no ball");
    }
    for (int i = 0; i < std::max(1, s_.repeats / 2); ++i) {
      const Run fr =
          floor({"--unpaced", "--frames", std::to_string(kFrames), "--draw-every",
                 std::to_string(kBallInterval), "--sprites", std::to_string(ours.sprites),
                 "--texts", std::to_string(ours.texts), "--frame-times", times});
      drawingFloorPeakKb_ = std::max(drawingFloorPeakKb_, fr.peakKb);
      addDrawFrames(times, bare);
    }
    // The floor's first drawn frame makes its textures; the game made its own at screen start.
    if (!bare.ballRenderer.empty()) bare.ballRenderer.erase(bare.ballRenderer.begin());
    const std::string counted = std::to_string(ours.ballOwn.size());
    row("Frame, a ball's: the game's own part (steps, drawing, texts), the largest of " + counted +
            " (mean " + fixed(mean(ours.ballOwn), 2) + " ms)",
        fixed(largest(ours.ballOwn), 2) + " ms", "", 0, "≤ 2 ms", largest(ours.ballOwn) <= 2);
    figure("Frame, a ball's: the renderer's part, mean (the floor: " +
               std::to_string(ours.sprites) + " sprites, " + std::to_string(ours.texts) + " texts)",
           fixed(mean(ours.ballRenderer), 2) + " ms", fixed(mean(bare.ballRenderer), 2) + " ms",
           mean(ours.ballRenderer) / std::max(mean(bare.ballRenderer), 1e-6));
    figure(
        "Frame during a draw, unpaced: 99th percentile (mean " + fixed(mean(ours.draw), 2) + " ms)",
        fixed(percentile(ours.draw, 0.99), 2) + " ms", "", 0);
  }

  // CPU over wall time between two runs of the title screen, paced at 60 Hz: frames [from, to).
  static double cpuUse(const Run& shorter, const Run& longer) {
    return (longer.cpu - shorter.cpu) / (longer.wall - shorter.wall);
  }

  void idle() {
    constexpr int kSettle = 180;  // 3 s: start-up and the background rasters are over by then
    std::vector<double> g, f, gFirst, fFirst;
    long peak = 0, floorPeak = 0;
    const std::string settled = std::to_string(kSettle), longer = std::to_string(kSettle + kFrames);
    for (int i = 0; i < std::max(1, s_.repeats / 3); ++i) {
      const Run g1 = game({"--frames", "1"}), gs = game({"--frames", settled});
      const Run g10 = game({"--frames", std::to_string(kFrames)}), gl = game({"--frames", longer});
      const Run f1 = floor({"--frames", "1"}), fs = floor({"--frames", settled});
      const Run f10 = floor({"--frames", std::to_string(kFrames)}),
                fl = floor({"--frames", longer});
      g.push_back(cpuUse(gs, gl));
      f.push_back(cpuUse(fs, fl));
      gFirst.push_back(cpuUse(g1, g10));
      fFirst.push_back(cpuUse(f1, f10));
      peak = std::max(peak, gl.peakKb);
      floorPeak = std::max(floorPeak, fl.peakKb);
    }
    const double ratio = median(g) / median(f);
    row("Idle: CPU use on the title screen, 10 s at 60 frames per second after the first 3 s",
        fixed(median(g) * 100, 1) + " % of a core", fixed(median(f) * 100, 1) + " % of a core",
        ratio, "≤ 1.5", ratio <= 1.5);
    figure(
        "Idle, the first 10 s after the first frame (the sound device opened and the music "
        "streaming meanwhile)",
        fixed(median(gFirst) * 100, 1) + " % of a core",
        fixed(median(fFirst) * 100, 1) + " % of a core", median(gFirst) / median(fFirst));
    titlePeakKb_ = peak;
    floorPeakKb_ = std::max(floorPeakKb_, floorPeak);
  }

  void memory() {
    const Decoded d = decodedAssets(fs::path(s_.game).parent_path().string() + "/synth/");
    // The peaks are taken during the frame-cost and idle runs; without them there is no figure.
    if (floorPeakKb_ <= 0 || titlePeakKb_ <= 0 || drawPeakKb_ <= 0)
      throw std::runtime_error("the memory peaks were not measured");
    const double floorMb = floorPeakKb_ / 1024.0;
    const double titleMb = titlePeakKb_ / 1024.0, drawMb = drawPeakKb_ / 1024.0;
    const double budget = 1.4 * floorMb;
    row("Memory: peak resident, title screen for 13 s", fixed(titleMb, 1) + " MB",
        fixed(floorMb, 1) + " MB", titleMb / floorMb, "≤ 1.4 (" + fixed(budget, 1) + " MB)",
        titleMb <= budget);
    row("Memory: peak resident, title then the game screen during a draw", fixed(drawMb, 1) + " MB",
        fixed(floorMb, 1) + " MB", drawMb / floorMb, "≤ 1.4 (" + fixed(budget, 1) + " MB)",
        drawMb <= budget);
    if (drawingFloorPeakKb_ > 0) {
      const double drawingMb = drawingFloorPeakKb_ / 1024.0;
      row("Memory: the same peak during a draw against the floor that draws as much (the draw "
          "frames' floor: as many sprites and texts at every ball)",
          fixed(drawMb, 1) + " MB", fixed(drawingMb, 1) + " MB", drawMb / drawingMb, "≤ 1.3",
          drawMb <= 1.3 * drawingMb);
    }
    figure(
        "Every asset decoded at once, for scale: sprites at 960 × 640 as RGBA, effects at "
        "44.1 kHz stereo (the music streams)",
        fixed(static_cast<double>(d.sprites) / (1 << 20), 1) + " MB sprites + " +
            fixed(static_cast<double>(d.sounds) / (1 << 20), 1) + " MB effects",
        "");
  }

  // Memory over many games: the peak of a run of all the games against that of a run of the
  // first third, by which the screens, the first bonus and the wins have all been shown (Mesa's
  // software renderer compiles code for each new way of drawing, once). Ten spots at the largest
  // bet and the fastest draw, START every 270 frames (refused while a bonus runs); the count of
  // games played is read from the state at the end.
  void growth() {
    // A game at the fastest draw ends 253 frames after its START; a bonus and its curtains hold
    // a dozen STARTs off. 1,300 STARTs played 866 games in one run: 1,500 play about 1,000.
    constexpr int kEvery = 270;
    const int taps = s_.repeats >= 7 ? 1500 : 300, first = taps / 3;
    std::string text = "2 tap Go\n3 tap BetMax\n4 tap SpeedPick\n5 tap SpeedPick\n";
    for (int k = 1; k <= 10; ++k)
      text += std::to_string(5 + k) + " tap Normal" + std::to_string(k) + "\n";
    for (int i = 0; i < taps; ++i) text += std::to_string(20 + i * kEvery) + " tap StartRoll\n";
    const std::string script = work_ + "/games.txt", state = work_ + "/games-state.txt";
    std::ofstream(script) << text;
    const auto played = [&](int frames, long& peakKb) {
      const Run r = game({"--unpaced", "--input", script, "--frames", std::to_string(frames),
                          "--dump-state", state});
      peakKb = r.peakKb;
      std::ifstream in(state);
      long long games = 0;
      for (std::string line; std::getline(in, line);)
        if (line.rfind("wins=", 0) == 0 || line.rfind("losses=", 0) == 0)
          games += std::atoll(line.substr(line.find('=') + 1).c_str());
      return games;
    };
    long firstKb = 0, allKb = 0;
    const long long few = played(20 + first * kEvery, firstKb);
    const long long many = played(20 + taps * kEvery, allKb);
    const double ratio = static_cast<double>(allKb) / static_cast<double>(std::max(firstKb, 1L));
    row("Memory: peak resident over " + std::to_string(many) + " games against over " +
            std::to_string(few) + " (ten spots, the fastest draw)",
        fixed(allKb / 1024.0, 1) + " MB", fixed(firstKb / 1024.0, 1) + " MB", ratio,
        "no growth (≤ 1.02)", ratio <= 1.02);
  }

  struct OddsRun {
    double speed;  // the odds tool's own figure of games per second over the whole run
    double cpu;    // the process's CPU time, every thread's
  };
  OddsRun oddsRun(const std::vector<std::string>& args) {
    const std::string out = work_ + "/odds.csv";
    std::vector<std::string> argv{s_.odds};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--spots", "5", "--csv"});
    const Run r = launch(argv, out);
    std::ifstream in(out);
    double speed = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("all,speed,", 0) != 0) continue;
      std::vector<std::string> cells;
      std::stringstream ss(line);
      for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
      if (cells.size() > 6) speed = std::atof(cells[6].c_str());
    }
    if (speed <= 0) throw std::runtime_error("no speed in the odds tool's output");
    return {speed, r.cpu};
  }

  // The 1-minute load average, for a figure that other work on the machine holds back.
  static std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string first;
    return in >> first ? first : "unknown";
  }

  void simulation() {
    // The frame-by-frame games through a headless world: the check that the rules play as the
    // game does, and a budget of its own.
    const OddsRun worldRun = oddsRun(
        {"--simulate", std::to_string(s_.games), "--world", "--fast-timers", "--threads", "1"});
    row("Simulation through the world, frame by frame: games per second of `velmora-keno-odds "
        "--simulate " +
            std::to_string(s_.games) + " --spots 5 --world --fast-timers --threads 1`, one core",
        grouped(worldRun.speed), "", 0, "≥ 20,000 games/s", worldRun.speed >= 20000);
    const std::string many = std::to_string(s_.games * 100);
    const OddsRun oneRun = oddsRun({"--simulate", many, "--threads", "1"});
    const double one = oneRun.speed;
    const double bare = samplerGamesPerSecond();
    figure("Simulation through the rules: games per second of `velmora-keno-odds --simulate " +
               many + " --spots 5 --threads 1`, one core",
           grouped(one), grouped(bare) + " (bare sampler)", one / bare);
    // Every core the bench may use, each thread as many games as the one above: it scales when
    // the threads share nothing.
    const auto cores = static_cast<unsigned>(vk::usableCores());
    const std::string games = std::to_string(s_.games * 100 * static_cast<int>(cores));
    const std::string load = loadAverage();
    const OddsRun allRun = oddsRun({"--simulate", games});
    const double all = allRun.speed;
    const double ratio = all / (one * cores);
    constexpr double kPerCore = 450000;  // 900,000 games a second on two cores
    row("Simulation through the rules on every core it may use: games per second of "
        "`velmora-keno-odds --simulate " +
            games + " --spots 5`, " + std::to_string(cores) + " threads (load average " + load +
            " before it)",
        grouped(all), grouped(kPerCore * cores) + " (" + std::to_string(cores) + " × 450,000)",
        all / (kPerCore * cores), "≥ 450,000 a core", all >= kPerCore * cores);
    row("The same beside the one-core figure", grouped(all),
        std::to_string(cores) + " × " + grouped(one) + " (one core, above)", ratio,
        "≥ 0.7 × cores × one core", ratio >= 0.7);
    // Per CPU second the threads lose only what they contend for, not the cores other work
    // holds: the same two runs' games over their CPU time.
    const auto perCpu = [](std::uint64_t played, const OddsRun& r) {
      return static_cast<double>(played) / std::max(r.cpu, 1e-9);
    };
    const double allPerCpu = perCpu(static_cast<std::uint64_t>(s_.games) * 100 * cores, allRun);
    const double onePerCpu = perCpu(static_cast<std::uint64_t>(s_.games) * 100, oneRun);
    figure("Simulation on every core as above, games per CPU second (launch included)",
           grouped(allPerCpu), grouped(onePerCpu) + " (one core, above)", allPerCpu / onePerCpu);
  }

  // The write point beside the replace it made before the lock and the exclusive temporary
  // (0.613 ms then on the development machine), in the same run on the same disk: a loaded disk
  // slows both.
  void save() {
    const std::string folder = work_ + "/write-point/";
    fs::create_directories(folder);
    const WritePoint t = writePointSeconds(folder, 101);
    row("Save: one write point with the save folder locked (open, write one key, close: exclusive "
        "temporary file, flush, rename, folder flush), median of 101; beside it the replace "
        "before (fixed temporary name, flush, rename)",
        fixed(t.seconds * 1e3, 3) + " ms", fixed(t.before * 1e3, 3) + " ms", t.seconds / t.before,
        "< 2 ms", t.seconds < 2e-3);
    const std::string junk = work_ + "/write-point-junk/";
    fs::create_directories(junk);
    const WritePoint j = writePointSeconds(junk, 101, 13'000'000);
    figure(
        "Save as above, the file starting with 13 MB of lines the game does not use (1 MiB kept)",
        fixed(j.seconds * 1e3, 3) + " ms", fixed(j.before * 1e3, 3) + " ms", j.seconds / j.before);
    const std::string settled = work_ + "/settlement/";
    fs::create_directories(settled);
    const SettlementWrites s = settlementWritesSeconds(settled, 101);
    figure(
        "A settlement's two writes, the full recall (25 games) first and then the save file, "
        "median of 101; beside it the save file's write alone",
        fixed(s.seconds * 1e3, 3) + " ms", fixed(s.saveOnly * 1e3, 3) + " ms",
        s.seconds / s.saveOnly);
    figure(
        "The same two writes as they were made before the game held its record typed (the "
        "record read back from its INI copy, edited, written), in the same run; beside it today's",
        fixed(s.asBefore * 1e3, 3) + " ms", fixed(s.seconds * 1e3, 3) + " ms",
        s.asBefore / s.seconds);
  }

  int finish() {
    std::puts("| Measure | Velmora Keno | Floor | Ratio | Budget | |");
    std::puts("| --- | ---: | ---: | ---: | --- | --- |");
    for (const std::string& r : rows_) std::puts(r.c_str());
    return missed_ ? 1 : 0;
  }
  // The scratch folder goes with the run, also when a step fails.
  ~Bench() {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

 private:
  Settings s_;
  std::string work_;  // this run's own scratch folder
  std::string script_;
  int saves_ = 0;
  std::vector<std::string> rows_;
  bool missed_ = false;
  long drawPeakKb_ = 0, titlePeakKb_ = 0, floorPeakKb_ = 0, drawingFloorPeakKb_ = 0;
};

std::string besideMe(const std::string& name) {
  return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
  Settings s{besideMe("velmora-keno"), besideMe("velmora-bench-floor"),
             besideMe("velmora-keno-odds")};
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      s.repeats = 3;
      s.games = 5000;
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "Usage: velmora-bench-budgets [--quick] [--only STEP]\n");
      return 2;
    }
  }
  // The simulation and the save need no window.
  const bool windowless = only == "simulation" || only == "save";
  if (!windowless && !std::getenv("DISPLAY")) {
    std::fputs(
        "velmora-bench-budgets: no X server (DISPLAY is not set); ./scripts/bench "
        "starts one\n",
        stderr);
    return 2;
  }
  try {
    Bench b(s);
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"start-up", [&] { b.startUp(); }},       {"frame cost", [&] { b.frameCost(); }},
        {"draw frames", [&] { b.drawFrames(); }}, {"idle", [&] { b.idle(); }},
        {"memory", [&] { b.memory(); }},          {"growth", [&] { b.growth(); }},
        {"simulation", [&] { b.simulation(); }},  {"save", [&] { b.save(); }}};
    bool measured = false;
    // The memory rows read the peaks the frame-cost and idle runs take.
    const auto wanted = [&](const std::string& name) {
      return only.empty() || only == name ||
             (only == "memory" &&
              (name == "frame cost" || name == "draw frames" || name == "idle"));
    };
    for (const auto& [name, step] : steps) {
      if (!wanted(name)) continue;
      std::fprintf(stderr, "measuring %s...\n", name);
      step();
      measured = true;
    }
    if (!measured) throw std::runtime_error("no step named '" + only + "'");
    return b.finish();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-bench-budgets: %s\n", e.what());
    return 1;
  }
}
