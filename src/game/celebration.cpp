// The win celebration: it lasts a few seconds after the settlement, or until the board's hits are
// cleared for the next game, whichever comes first.
#include "game/celebration.h"

#include <algorithm>
#include <array>

#include "game/board.h"
#include "game/paytable.h"
#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "runtime/frames.h"

namespace vk {
namespace {

constexpr int kBigWinTimesBet = 100;

struct Look {
  int frames;        // how long it runs
  int glowTier;      // which strip of the cell light's frames
  int sparkCorners;  // how many corners of each hit cell spark (2 or 4)
  bool boardSparks;  // sparks over every gap of the board too
  int flashPeriod;   // frames per step of the PAID field's lights
  int bannerFrame;   // the header banner's first frame; -1 for none
};

constexpr std::array<Look, 3> kLooks{{
    {secondsToFrames(2), 0, 2, false, 10, -1},
    {secondsToFrames(3.5), 1, 4, false, 6, 2},
    {secondsToFrames(5), 2, 4, true, 4, 4},
}};

const Look& lookOf(WinSize s) { return kLooks[static_cast<size_t>(s)]; }

// Half a cell and half the gap between cells: the corners where sparks sit are in the gaps.
constexpr double kCornerDx = 32.5, kCornerDy = 25;
// The cell light's strips stand on the cell's rims.
constexpr double kRimDx = 30, kRimDy = 23;
constexpr int kGlowFrames = 4, kSparkFrames = 6;
constexpr double kPaidFlashX = 465, kPaidFlashY = 537;
constexpr double kBannerX = 640, kBannerY = 2;

bool anyHit(const GameState& g) {
  for (int k = 1; k <= 80; ++k)
    if (g.n[static_cast<size_t>(k)] == Hit) return true;
  return false;
}

}  // namespace

WinSize winSize(int spots, int hits, std::int64_t paid, std::int64_t bet) {
  if (Paytable::jackpot(spots, hits)) return WinSize::Jackpot;
  return bet > 0 && paid >= kBigWinTimesBet * bet ? WinSize::Big : WinSize::Small;
}

void celebrateWin(KenoWorld& w, int spots, int hits) {
  const GameState& g = w.state();
  w.destroyAll<WinShow>();
  w.create<WinShow>(0, 0, winSize(spots, hits, g.paid, g.bet));
}

WinShow::WinShow(WinSize size) : size_(size) {
  pressable = false;
  layer = layers::kWinShow;
}

void WinShow::create() { setTimer(0, lookOf(size_).frames); }

void WinShow::step() {
  if (!anyHit(state())) destroy();  // the next game has begun
}

void WinShow::timer(int) { destroy(); }

int WinShow::age() const { return lookOf(size_).frames - std::max(timerLeft(0), 0); }

void WinShow::draw() {
  const Look& look = lookOf(size_);
  const GameState& g = state();
  Platform& p = world().platform();
  const int t = age();
  for (int k = 1; k <= 80; ++k) {
    if (g.n[static_cast<size_t>(k)] != Hit) continue;
    const Point c = boardPoint(k);
    const int glow = look.glowTier * kGlowFrames + (t / 6 + k) % kGlowFrames;
    p.drawSprite(sWinGlowH, glow, c.x, c.y - kRimDy);
    p.drawSprite(sWinGlowH, glow, c.x, c.y + kRimDy);
    p.drawSprite(sWinGlowV, glow, c.x - kRimDx, c.y);
    p.drawSprite(sWinGlowV, glow, c.x + kRimDx, c.y);
    static constexpr double kCorners[4][2] = {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
    for (int i = 0; i < look.sparkCorners; ++i)
      p.drawSprite(sWinSpark, (t / 4 + 2 * k + 3 * i) % kSparkFrames,
                   c.x + kCorners[i][0] * kCornerDx, c.y + kCorners[i][1] * kCornerDy);
  }
  if (look.boardSparks) {
    // A field of sparks over the gaps between all the board's cells, twinkling out of step.
    for (int k = 1; k <= 80; ++k) {
      const bool lastColumn = k % 10 == 0, lastRowOfBlock = (k - 1) / 10 % 4 == 3;
      if (lastColumn || lastRowOfBlock || (k + t / 8) % 3 != 0) continue;
      const Point c = boardPoint(k);
      p.drawSprite(sWinSpark, (t / 3 + 5 * k) % kSparkFrames, c.x + kCornerDx, c.y + kCornerDy);
    }
  }
  p.drawSprite(sPaidFlash, (t / look.flashPeriod) % 4, kPaidFlashX, kPaidFlashY);
  if (look.bannerFrame >= 0 && g.bonusauto == 0)
    p.drawSprite(sWinBanner, look.bannerFrame + (t / 10) % 2, kBannerX, kBannerY);
}

}  // namespace vk
