// libFuzzer target for the INI store and the start-up: any bytes in the save file read without
// harm, the canonical text the store writes reads back to the same sections, keys and values, a
// written number reads back exactly, and the start-up's values from any file are in range and
// survive being saved and loaded again unchanged.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/headless/headless_platform.h"
#include "runtime/ini_store.h"
#include "runtime/random.h"
#include "state/keno_world.h"
#include "state/save_file.h"

namespace {

// One file per fuzzing process, in a folder of its own that goes when the process ends.
struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("vk-ini-fuzz-" + std::to_string(static_cast<long>(::getpid())));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& savePath() {
  static Folder folder;
  static const std::string path = (folder.path / "savedata.ini").string();
  return path;
}

void put(const std::string& bytes) {
  std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "ini_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

// The sections and keys of a canonical text, as ("section", "key") pairs.
std::vector<std::pair<std::string, std::string>> names(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string section;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) fault("canonical text without a final newline", text);
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') fault("broken canonical header", line);
      section = line.substr(1, line.size() - 2);
    } else {
      size_t eq = line.find('=');
      if (eq == std::string::npos) fault("canonical line without '='", line);
      out.emplace_back(section, line.substr(0, eq));
    }
  }
  return out;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The game state the start-up makes of the save file as it stands.
vk::GameState launch() {
  vk::HeadlessPlatform platform;
  vk::SeededRandom random(1);
  vk::KenoWorld world(platform, random, vk::Catalogue{}, {}, savePath());
  world.fixedSeed = 1;
  vk::startUp(world);
  // Every key written back, as after a failed write.
  std::vector<vk::FieldPtr> all;
  for (const vk::Field& f : vk::saveKeys()) all.push_back(f.member);
  vk::save(world, all);
  return world.state();
}

bool validSetting(std::int64_t v, std::initializer_list<std::int64_t> allowed) {
  for (std::int64_t a : allowed)
    if (v == a) return true;
  return false;
}

// The start-up on any file: settings valid, no count or balance below zero, nothing beyond what
// the game keeps, and the values saved and loaded again are the same values.
void checkStartUp(const std::string& bytes) {
  put(bytes);
  const vk::GameState first = launch();
  if (!validSetting(first.denom, {1, 5, 10, 25}) || !validSetting(first.music, {1, 2}) ||
      !validSetting(first.theme, {1, 2}) || !validSetting(first.speedpick, {1, 2, 3}))
    fault("a setting out of range after the start-up", bytes);
  for (const vk::Field& f : vk::saveKeys()) {
    const std::int64_t v = first.*f.member;
    const std::string n = f.name;  // the net results: overall and ball3 ... ball10
    const bool net = n == "overall" || (n.rfind("ball", 0) == 0 && n.size() <= 6);
    if ((v < 0 && !net) || v > vk::kStoredLimit + 1 || v < -vk::kStoredLimit)
      fault("a value out of range after the start-up", f.name);
  }
  const vk::GameState second = launch();
  for (const vk::Field& f : vk::saveKeys()) {
    std::int64_t want = first.*f.member;
    if (f.member == &vk::GameState::firstlaunch && want > 0) ++want;  // one more launch
    if (second.*f.member != want) fault("a value changed through a save and a launch", f.name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  put(bytes);
  vk::IniStore first(savePath());
  const std::string canonical = first.text();
  const auto keys = names(canonical);
  std::vector<double> values;
  for (auto& [s, k] : keys) values.push_back(first.read(s, k, -1.5));

  // The canonical text is a fixed point and holds the same values.
  put(canonical);
  vk::IniStore second(savePath());
  if (second.text() != canonical) fault("canonical text changes on reading", canonical);
  for (size_t i = 0; i < keys.size(); ++i)
    if (!same(second.read(keys[i].first, keys[i].second, -1.5), values[i]))
      fault("a value changed through the canonical text", keys[i].first + "/" + keys[i].second);

  // A number the game writes reads back as written, next to whatever else the file holds.
  double v = 0;
  if (size >= sizeof v) std::memcpy(&v, data, sizeof v);
  if (!std::isfinite(v)) v = static_cast<double>(size) / 100.0;
  put(bytes);
  vk::IniStore store(savePath());
  store.write("fakemoney", "credit", v);
  if (!store.close()) fault("a write failed", savePath());
  vk::IniStore back(savePath());
  if (!same(back.read("fakemoney", "credit", -1.5), v == 0 ? 0.0 : v))
    fault("a written number did not read back", vk::IniStore::formatNumber(v));
  // Every other key keeps its value.
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& [s, k] = keys[i];
    if (lower(s) == "fakemoney" && lower(k) == "credit") continue;
    if (!same(back.read(s, k, -1.5), values[i])) fault("a write changed another key", s + "/" + k);
  }

  // Any amount the game keeps reads back to the cent from the text it is written as.
  std::int64_t cents = 0;
  if (size >= sizeof cents) std::memcpy(&cents, data + size - sizeof cents, sizeof cents);
  cents %= vk::kStoredLimit + 1;
  if (vk::parseScaled(vk::formatScaled(cents, 2), 2, vk::kStoredLimit) != cents)
    fault("an amount did not read back to the cent", vk::formatScaled(cents, 2));

  checkStartUp(bytes);
  return 0;
}
