// velmora-sound-table [SOUNDS_DIR]: every built sound decoded and measured as a phone speaker
// gives it, printed as a Markdown table with each limit it misses; exit status 1 when one does.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "presentation/catalogue.h"
#include "sound/measure.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : std::string(VK_ASSET_DIR) + "/sounds";
  std::vector<std::pair<std::string, bool>> sounds;
  for (const vk::SoundInfo& s : vk::catalogue().sounds) sounds.emplace_back(s.name, s.looped);
  std::vector<vk::sound::Row> rows;
  std::string error;
  if (!vk::sound::measureAll(dir, sounds, rows, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::printf(
      "Sounds, decoded and heard through a 4th-order 300 Hz high-pass (a phone speaker):\n\n%s",
      vk::sound::table(rows).c_str());
  const std::vector<std::string> faults = vk::sound::faults(rows);
  for (const std::string& f : faults) std::printf("MISSED: %s\n", f.c_str());
  if (faults.empty()) std::printf("\nEvery sound meets its limits.\n");
  return faults.empty() ? 0 : 1;
}
