// velmora-synth RECIPE_DIR OUT_DIR: renders every RECIPE_DIR/<name>.recipe to OUT_DIR/<name>.wav.
// velmora-synth --midi SCORE OUT.mid: writes a score as a MIDI file for a SoundFont synthesiser.
// velmora-synth --loop SCORE RENDERED.wav OUT.wav: folds that synthesiser's rendering into the
// score's seamless loop at the score's level.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loop.h"
#include "recipe.h"
#include "render.h"
#include "score.h"
#include "wav.h"

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// One recipe to one file; a broken recipe is reported and leaves any earlier file as it was.
bool build(const fs::path& recipePath, const fs::path& outDir) {
  std::string text, error;
  if (!readFile(recipePath, text)) {
    std::fprintf(stderr, "%s: cannot read the file\n", recipePath.string().c_str());
    return false;
  }
  synth::Recipe recipe;
  if (!synth::parseRecipe(text, recipe, error)) {
    std::fprintf(stderr, "%s: %s\n", recipePath.string().c_str(), error.c_str());
    return false;
  }
  const fs::path wav = outDir / (recipePath.stem().string() + ".wav");
  if (!synth::writeWav(wav.string(), recipe.rate, synth::render(recipe))) {
    std::fprintf(stderr, "%s: cannot write the file\n", wav.string().c_str());
    return false;
  }
  return true;
}

bool readScore(const char* path, synth::Score& score) {
  std::string text, error;
  if (!readFile(path, text)) {
    std::fprintf(stderr, "%s: cannot read the file\n", path);
    return false;
  }
  if (!synth::parseScore(text, score, error)) {
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return false;
  }
  return true;
}

int writeMidi(const char* scorePath, const char* outPath) {
  synth::Score score;
  if (!readScore(scorePath, score)) return 1;
  const std::string bytes = synth::midiFile(score);
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write the file\n", outPath);
    return 1;
  }
  return 0;
}

int writeLoop(const char* scorePath, const char* renderedPath, const char* outPath) {
  synth::Score score;
  if (!readScore(scorePath, score)) return 1;
  synth::Audio rendered;
  std::string error;
  std::vector<std::int16_t> loop;
  if (!synth::readWav(renderedPath, rendered, error) ||
      !synth::foldLoop(score, rendered, loop, error)) {
    std::fprintf(stderr, "%s: %s\n", renderedPath, error.c_str());
    return 1;
  }
  if (!synth::writeWav(outPath, rendered.rate, loop, rendered.channels)) {
    std::fprintf(stderr, "%s: cannot write the file\n", outPath);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--midi") return writeMidi(argv[2], argv[3]);
  if (argc == 5 && std::string(argv[1]) == "--loop") return writeLoop(argv[2], argv[3], argv[4]);
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: velmora-synth RECIPE_DIR OUT_DIR\n"
                 "       velmora-synth --midi SCORE OUT.mid\n"
                 "       velmora-synth --loop SCORE RENDERED.wav OUT.wav\n");
    return 2;
  }
  const fs::path recipes = argv[1], outDir = argv[2];
  std::error_code ec;
  if (!fs::is_directory(recipes, ec)) {
    std::fprintf(stderr, "%s: not a folder of recipes\n", argv[1]);
    return 2;
  }
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) {
    std::fprintf(stderr, "%s: cannot create the output folder\n", argv[2]);
    return 2;
  }
  std::vector<fs::path> paths;
  for (const fs::directory_entry& e : fs::directory_iterator(recipes, ec))
    if (e.is_regular_file() && e.path().extension() == ".recipe") paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  int failures = 0;
  for (const fs::path& p : paths) failures += build(p, outDir) ? 0 : 1;
  if (paths.empty()) std::fprintf(stderr, "%s: no .recipe files\n", argv[1]);
  return failures == 0 && !paths.empty() ? 0 : 1;
}
