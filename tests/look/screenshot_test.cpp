// The real game's screenshots, read back pixel by pixel: the meters' figures tall enough for a
// phone and standing on their labels' baseline, and Horror dressing the game screen on its own.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "harness.h"
#include "screens/hud_layout.h"

namespace vk {
namespace {

// A screenshot of the game screen in a theme, ten spots marked at the top bet: every meter shows
// a figure (BET 10, PAID 0, CREDIT 9990, MARKED 10, HIT 0).
class Shot {
 public:
  explicit Shot(int theme) {
    test::writeFile(dir_.file("savedata.ini"), "[prefs]\ntheme=" + std::to_string(theme) +
                                                   "\nfirstlaunch=2\n[fakemoney]\ncredit=99.9\n");
    std::string script = "1 tap Go\n3 tap BetMax\n";
    for (int k = 1; k <= 10; ++k)
      script += std::to_string(4 + k) + " tap Normal" + std::to_string(k) + "\n";
    test::writeFile(dir_.file("script.txt"), script);
    const test::Outcome r = test::runBinary(
        dir_, "--save-dir . --input script.txt --frames 30 --unpaced --screenshot shot.png");
    EXPECT_EQ(r.status, 0) << r.err;
    SDL_Surface* raw = IMG_Load(dir_.file("shot.png").c_str());
    if (!raw) return;
    pixels_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0));
    SDL_FreeSurface(raw);
  }
  bool ok() const { return pixels_ && pixels_->w == 960 && pixels_->h == 640; }
  SDL_Color at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  test::TempDir dir_;
  std::unique_ptr<SDL_Surface, Free> pixels_;
};

// The rows a colour's ink covers inside a box: its top and bottom row (-1 when there is none).
struct Rows {
  int top = -1, bottom = -1;
};
template <typename IsInk>
Rows inkRows(const Shot& shot, int x0, int y0, int x1, int y1, IsInk isInk) {
  Rows r;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (isInk(shot.at(x, y))) {
        if (r.top < 0) r.top = y;
        r.bottom = y;
        break;
      }
  return r;
}

bool white(SDL_Color c) { return std::min({c.r, c.g, c.b}) > 200; }
bool gold(SDL_Color c) { return c.r > 200 && c.g > 150 && c.g < 235 && c.b < 140; }

// A phone held sideways shows the 960-wide screen about 618 px wide: 22 px capitals are 14 px.
constexpr int kFigureCapitals = 22;

TEST(Screenshot, EveryMetersFigureIsPhoneSizedAndStandsOnItsLabelsBaseline) {
  struct Meter {
    const char* name;
    Point label, value;
  };
  const Meter meters[] = {{"BET", hud::kBetLabel, hud::kBetValue},
                          {"PAID", hud::kPaidLabel, hud::kPaidValue},
                          {"CREDIT", hud::kCreditLabel, hud::kCreditValue},
                          {"MARKED", hud::kMarkedLabel, hud::kMarkedValue},
                          {"HIT", hud::kHitLabel, hud::kHitValue}};
  for (int theme : {1, 2}) {
    const Shot shot(theme);
    ASSERT_TRUE(shot.ok());
    for (const Meter& m : meters) {
      SCOPED_TRACE(std::string(m.name) + ", theme " + std::to_string(theme));
      // The label's first letters and the figure's last digits, inside their plate.
      const int lx = static_cast<int>(m.label.x), vx = static_cast<int>(m.value.x);
      const int top = static_cast<int>(m.value.y) - 2, bottom = static_cast<int>(m.value.y) + 29;
      const Rows label = inkRows(shot, lx, top, lx + 30, bottom, gold);
      const Rows figure = inkRows(shot, vx - 45, top, vx + 1, bottom, white);
      ASSERT_GE(label.top, 0);
      ASSERT_GE(figure.top, 0);
      EXPECT_GE(figure.bottom - figure.top + 1, kFigureCapitals);
      EXPECT_NEAR(figure.bottom, label.bottom, 1) << "figure and label on one baseline";
    }
  }
}

// The cells and the buttons are one design in both themes; everything round them is the theme's.
TEST(Screenshot, HorrorDressesMostOfTheGameScreenItsOwnWay) {
  const Shot classic(1), horror(2);
  ASSERT_TRUE(classic.ok() && horror.ok());
  int differ = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 960; ++x) {
      const SDL_Color a = classic.at(x, y), b = horror.at(x, y);
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 32) ++differ;
    }
  EXPECT_GE(differ / (960.0 * 640.0), 0.45);
}

}  // namespace
}  // namespace vk
