// velmora-synth RECIPE_DIR OUT_DIR: renders every RECIPE_DIR/<name>.recipe to OUT_DIR/<name>.wav.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recipe.h"
#include "render.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmora-synth RECIPE_DIR OUT_DIR\n");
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
