// Assets: every catalogued image and sound exists in a form the game can load, and the sound
// synthesiser is deterministic and reports broken recipes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "presentation/catalogue.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

const fs::path kImages = fs::path(VK_SOURCE_DIR) / "assets" / "images";
const fs::path kRecipes = fs::path(VK_SOURCE_DIR) / "assets" / "sounds";
const fs::path kSounds = fs::path(VK_ASSET_DIR) / "sounds";  // as the game loads them
const fs::path kRendered = fs::path(VK_SYNTH_DIR);           // every sound as rendered, WAV
const fs::path kSynth = fs::path(VK_ASSET_DIR).parent_path() / "velmora-synth";

// The value of attribute `name` in the first tag `tag` of an SVG, or "" when it has none.
std::string attribute(const std::string& svg, const std::string& tag, const std::string& name) {
  size_t open = svg.find("<" + tag);
  if (open == std::string::npos) return "";
  size_t close = svg.find('>', open);
  std::string head = svg.substr(open, close - open);
  size_t at = head.find(" " + name + "=\"");
  if (at == std::string::npos) return "";
  at += name.size() + 3;
  return head.substr(at, head.find('"', at) - at);
}

TEST(Images, EverySpriteHasAnSvgOfItsCatalogueSize) {
  for (const SpriteInfo& s : catalogue().sprites) {
    SCOPED_TRACE(s.name);
    const fs::path path = kImages / (std::string(s.name) + ".svg");
    ASSERT_TRUE(fs::exists(path));
    const std::string svg = test::readFile(path.string());
    const std::string width = std::to_string(s.frames * s.width);
    const std::string height = std::to_string(s.height);
    EXPECT_EQ(attribute(svg, "svg", "width"), width);
    EXPECT_EQ(attribute(svg, "svg", "height"), height);
    EXPECT_EQ(attribute(svg, "svg", "viewBox"), "0 0 " + width + " " + height);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(VK_ASSET_DIR) / "images" / path.filename()))
        << "not copied beside the game";
  }
}

// The game's rasteriser silently drops these, so an image using them would look broken.
TEST(Images, UseNothingTheRasteriserIgnores) {
  const char* kUnsupported[] = {"<text",    "<style", "<filter", "<mask",           "<clipPath",
                                "<pattern", "<image", "<use",    "stroke-dasharray"};
  for (const SpriteInfo& s : catalogue().sprites) {
    SCOPED_TRACE(s.name);
    const std::string svg = test::readFile((kImages / (std::string(s.name) + ".svg")).string());
    for (const char* bad : kUnsupported) EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
    // objectBoundingBox gradients are mis-scaled: every gradient must be in user space.
    size_t gradients = 0, userSpace = 0;
    for (size_t at = svg.find("Gradient id="); at != std::string::npos;
         at = svg.find("Gradient id=", at + 1))
      ++gradients;
    for (size_t at = svg.find("gradientUnits=\"userSpaceOnUse\""); at != std::string::npos;
         at = svg.find("gradientUnits=\"userSpaceOnUse\"", at + 1))
      ++userSpace;
    EXPECT_EQ(gradients, userSpace);
  }
}

TEST(Images, EveryFileIsCatalogued) {
  std::set<std::string> names;
  for (const SpriteInfo& s : catalogue().sprites) names.insert(std::string(s.name) + ".svg");
  for (const fs::directory_entry& e : fs::directory_iterator(kImages))
    EXPECT_TRUE(names.count(e.path().filename().string())) << e.path().filename();
}

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t le(const std::string& b, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Reads a RIFF/WAVE file chunk by chunk; false when it is not one the mixer can play.
bool readWav(const std::string& bytes, Wav& out) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return false;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = le(bytes, at + 4, 4);
    if (at + 8 + size > bytes.size()) return false;
    if (id == "fmt " && size >= 16) {
      out.format = static_cast<int>(le(bytes, at + 8, 2));
      out.channels = static_cast<int>(le(bytes, at + 10, 2));
      out.rate = static_cast<int>(le(bytes, at + 12, 4));
      out.bits = static_cast<int>(le(bytes, at + 22, 2));
      haveFormat = true;
    } else if (id == "data" && haveFormat && out.bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2)
        out.samples.push_back(static_cast<std::int16_t>(le(bytes, at + 8 + i, 2)));
    }
    at += 8 + size + (size & 1);
  }
  return haveFormat;
}

constexpr std::int16_t kMinusOneDb = 29204;  // 32767 at -1 dBFS

TEST(Sounds, EverySoundIsPlayablePcmBelowFullScale) {
  for (const SoundInfo& s : catalogue().sounds) {
    SCOPED_TRACE(s.name);
    Wav wav;
    ASSERT_TRUE(
        readWav(test::readFile((kRendered / (std::string(s.name) + ".wav")).string()), wav));
    EXPECT_EQ(wav.format, 1);  // PCM
    EXPECT_EQ(wav.bits, 16);
    EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << wav.rate;
    EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
    ASSERT_FALSE(wav.samples.empty());
    int peak = 0;
    for (std::int16_t v : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LE(peak, kMinusOneDb);
  }
}

// The game's sounds folder holds exactly the catalogue's files, each an Ogg Vorbis stream of its
// WAV's rate and channels in a fraction of its bytes (the music a fifth at most).
TEST(Sounds, EverySoundIsOggVorbisOfItsRendering) {
  std::set<std::string> expected, found;
  for (const SoundInfo& s : catalogue().sounds) {
    SCOPED_TRACE(s.name);
    const std::string file = soundFile(s);
    expected.insert(file);
    EXPECT_EQ(fs::path(file).extension(), ".ogg");
    const std::string placed = test::readFile((kSounds / file).string());
    const std::string wavBytes =
        test::readFile((kRendered / (std::string(s.name) + ".wav")).string());
    // An Ogg page, then the Vorbis identification header: version, channels, rate.
    ASSERT_GT(placed.size(), 28u + 16u);
    EXPECT_EQ(placed.substr(0, 4), "OggS");
    const size_t id = placed.find("\x01vorbis");
    ASSERT_NE(id, std::string::npos);
    const auto* b = reinterpret_cast<const unsigned char*>(placed.data()) + id + 7;
    Wav wav;
    ASSERT_TRUE(readWav(wavBytes, wav));
    EXPECT_EQ(b[4], wav.channels);
    EXPECT_EQ(b[5] | b[6] << 8 | b[7] << 16 | b[8] << 24, wav.rate);
    EXPECT_LT(placed.size() * (s.looped ? 5 : 1), wavBytes.size());
  }
  for (const fs::directory_entry& e : fs::directory_iterator(kSounds))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.')
      found.insert(e.path().filename().string());
  EXPECT_EQ(found, expected);
}

int run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string synth(const fs::path& recipes, const fs::path& out, const fs::path& errors) {
  return "'" + kSynth.string() + "' '" + recipes.string() + "' '" + out.string() + "' 2>'" +
         errors.string() + "'";
}

// Every catalogued sound has one source, a recipe (effects) or a score (music), and the same
// source always gives the same file: the recipes' WAVs, the scores' MIDI files.
TEST(Synth, SameSourcesGiveIdenticalFiles) {
  test::TempDir dir;
  const fs::path a = dir.path() / "a", b = dir.path() / "b", err = dir.path() / "err.txt";
  ASSERT_EQ(run(synth(kRecipes, a, err)), 0) << test::readFile(err.string());
  ASSERT_EQ(run(synth(kRecipes, b, err)), 0) << test::readFile(err.string());
  std::set<std::string> sources, expected;
  for (const SoundInfo& s : catalogue().sounds)
    expected.insert(std::string(s.name) + (s.looped ? ".score" : ".recipe"));
  for (const fs::directory_entry& e : fs::directory_iterator(kRecipes)) {
    const std::string ext = e.path().extension().string(), stem = e.path().stem().string();
    if (ext != ".recipe" && ext != ".score") continue;
    sources.insert(e.path().filename().string());
    SCOPED_TRACE(e.path().filename().string());
    std::string first, second;
    if (ext == ".recipe") {
      first = test::readFile((a / (stem + ".wav")).string());
      second = test::readFile((b / (stem + ".wav")).string());
    } else {
      const std::string midi = "'" + kSynth.string() + "' --midi '" + e.path().string() + "' '";
      ASSERT_EQ(run(midi + (a / (stem + ".mid")).string() + "'"), 0);
      ASSERT_EQ(run(midi + (b / (stem + ".mid")).string() + "'"), 0);
      first = test::readFile((a / (stem + ".mid")).string());
      second = test::readFile((b / (stem + ".mid")).string());
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
  }
  EXPECT_EQ(sources, expected);
}

// A broken recipe is named with its line and reason; it writes nothing, and the good recipes
// beside it are still built.
TEST(Synth, BrokenRecipeIsReportedAndSkipped) {
  const std::string good = "length 0.1\nvoice v\n  osc sine\nend\nnote v at=0 len=0.05 pitch=A4\n";
  struct Case {
    const char* recipe;
    const char* message;
  } const kCases[] = {
      {"length 0.1\nvoice v\n  osc sine\nend\nplay v\n", "line 5: unknown statement 'play'"},
      {"length 0.1\nvoice v\n  osc sine\nnote v at=0 len=1 pitch=A4\n",
       "line 4: 'note' does not belong in a voice"},
      {"length 0.1\nvoice v\n  osc sine\n", "line 2: voice 'v' has no 'end'"},
      {"length 0.1\nvoice v\n  osc sine\nend\nnote w at=0 pitch=A4\n",
       "line 5: no voice named 'w'"},
      {"length 0.1\nvoice v\n  osc sine level=loud\nend\n", "line 3: level must be a number"},
      {"length 0.1\nvoice v\n  osc sine\nend\nnote v at=0 pitch=H4\n",
       "line 5: 'H4' is not a note name"},
      {"voice v\n  osc sine\nend\nnote v at=0 pitch=A4\n", "needs a length"},
      {"bpm 1\nlength 100000\nvoice v\n  osc sine\nend\nnote v at=0 pitch=A4\n",
       "a sound may last 600 s at most"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.recipe);
    test::TempDir dir;
    const fs::path in = dir.path() / "in", out = dir.path() / "out", err = dir.path() / "err.txt";
    fs::create_directories(in);
    test::writeFile((in / "Broken.recipe").string(), c.recipe);
    test::writeFile((in / "Good.recipe").string(), good);
    EXPECT_EQ(run(synth(in, out, err)), 1);
    const std::string errors = test::readFile(err.string());
    EXPECT_NE(errors.find("Broken.recipe: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(out / "Broken.wav"));
    EXPECT_TRUE(fs::exists(out / "Good.wav"));
  }
}

}  // namespace
}  // namespace vk
