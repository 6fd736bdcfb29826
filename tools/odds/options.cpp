// The odds tool's command line: one table of options, each with its own reader.
#include "options.h"

#include <charconv>
#include <cstdint>
#include <set>

#include "game/paytable.h"
#include "game/wager.h"

namespace vk::odds {
namespace {

// A whole number in [least, most], digits only.
template <class T>
bool readWhole(const std::string& text, T least, T most, T& out) {
  // The digit test comes first because from_chars would take a minus sign for a signed type. It
  // also turns away spaces, a plus sign and the empty string.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A value too large for T comes back as an error code rather than wrapped: 18446744073709551616,
  // one past the 64-bit maximum, is refused. On every failure `out` keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size() || v < least || v > most) return false;
  out = v;
  return true;
}

// For a flag, `read` gets an empty string and must return true: the failure message in
// parseOptions appends `expects`, which is null there.
struct OptionRule {
  const char* name;
  const char* expects;  // what the value must be; nullptr for a flag without a value
  bool onlyWithSimulate;
  bool (*read)(const std::string& value, Options& o);
};

// parseOptions knows options only through these rows, so a new one needs a row here and its text
// in usage(). The flag readers return the value they assign, which is true.
const OptionRule kRules[] = {
    {"--help", nullptr, false, [](const std::string&, Options& o) { return o.help = true; }},
    {"--csv", nullptr, false, [](const std::string&, Options& o) { return o.csv = true; }},
    {"--fast-timers", nullptr, true,
     [](const std::string&, Options& o) { return o.fastTimers = true; }},
    {"--world", nullptr, true, [](const std::string&, Options& o) { return o.world = true; }},
    {"--simulate", "a number of games from 1 to 10^12", false,
     [](const std::string& v, Options& o) {
       std::uint64_t n = 0;
       // T is named outright because the bounds are literals of different types and deduction
       // would fail. The local n keeps o.simulate empty unless the number is accepted.
       if (!readWhole<std::uint64_t>(v, 1, 1000000000000ULL, n)) return false;
       o.simulate = n;
       return true;
     }},
    {"--spots", "a spot count from 3 to 10", false,
     [](const std::string& v, Options& o) {
       int s = 0;
       if (!readWhole(v, Paytable::kMinSpots, Paytable::kMaxSpots, s)) return false;
       o.spots = s;
       return true;
     }},
    {"--bet", "a bet from 1 to 10 credits", true,
     [](const std::string& v, Options& o) {
       return readWhole<std::int64_t>(v, 1, kMaxBet, o.bet);
     }},
    {"--threads", "a thread count from 1 to 1024", true,
     [](const std::string& v, Options& o) {
       int t = 0;
       if (!readWhole(v, 1, 1024, t)) return false;
       o.threads = t;
       return true;
     }},
    {"--chart", "the name of an SVG file to write", false,
     [](const std::string& v, Options& o) {
       // A leading dash is refused so that `--chart --csv` reports a missing name instead of
       // writing a file called `--csv`.
       if (v.empty() || v.front() == '-') return false;
       o.chart = v;
       return true;
     }},
    {"--seed", "a whole number from 0 to 2^64 - 1", true,
     [](const std::string& v, Options& o) {
       return readWhole<std::uint64_t>(v, 0, UINT64_MAX, o.seed);
     }},
};

}  // namespace

// Stops at the first fault, with `error` set and no options returned; on success `error` is left
// alone. Fields whose option is absent keep the defaults of Options.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::set<std::string> seen;
  std::vector<std::string> simulateOnly;
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionRule* rule = nullptr;
    for (const OptionRule& r : kRules)
      if (args[i] == r.name) rule = &r;
    if (!rule) {
      error = "unknown argument '" + args[i] + "'";
      return std::nullopt;
    }
    // Flags count too, so `--csv --csv` is an error. The test runs before the value is read, so a
    // repeat never overwrites the first setting.
    if (!seen.insert(rule->name).second) {
      error = std::string(rule->name) + " is given twice";
      return std::nullopt;
    }
    std::string value;
    if (rule->expects) {
      if (i + 1 >= args.size()) {
        error = std::string(rule->name) + " needs " + rule->expects;
        return std::nullopt;
      }
      // Stepping i here keeps the value from being read as an option on the next round. Whatever
      // follows is taken, even another option's name: `--seed --csv` fails in the reader, which
      // finds no digits.
      value = args[++i];
    }
    if (!rule->read(value, o)) {
      error = std::string(rule->name) + " needs " + rule->expects + ", not '" + value + "'";
      return std::nullopt;
    }
    if (rule->onlyWithSimulate) simulateOnly.push_back(rule->name);
  }
  // Checked only after the loop, so `--bet 5 --simulate 100` works in either order. When several
  // such options were given, the first on the line is named.
  if (!o.simulate && !simulateOnly.empty()) {
    error = simulateOnly.front() + " only applies with --simulate";
    return std::nullopt;
  }
  return o;
}

std::string usage() {
  return "usage: velmora-keno-odds [--spots S] [--csv] [--chart FILE.svg]\n"
         "       velmora-keno-odds --simulate N [--spots S] [--bet B] [--seed X] [--threads T]\n"
         "                         [--world [--fast-timers]] [--csv] [--chart FILE.svg]\n"
         "Without --simulate: the exact odds, paytable, returns and spread of 3 to 10 spots (or\n"
         "of S). With --simulate: N games per spot count played on headless games, measured\n"
         "beside the exact figures. B credits a game (default 1); seed X (default 1); T threads\n"
         "(default: one per core it may use), each playing its share with a random source of its\n"
         "own seeded from X and its number, so the same X and T play the same games. The games\n"
         "go through the game's rules; --world plays each through a headless game frame by\n"
         "frame instead (the same games, far slower), and --fast-timers lets every wait of that\n"
         "game last one frame, which changes no outcome. --chart draws the chance of each\n"
         "hit count, and the simulated frequencies over it, into FILE.svg.\n";
}

}  // namespace vk::odds
