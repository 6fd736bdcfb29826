// The win celebration: it lasts a few seconds after the settlement, or until the board's hits are
// cleared for the next game or the bet is changed, whichever comes first.
#include "game/celebration.h"

#include <algorithm>
#include <array>

#include "game/board.h"
#include "game/paytable.h"
#include "presentation/catalogue.h"
#include "presentation/layers.h"
#include "presentation/palette.h"
#include "presentation/theme.h"
#include "runtime/frames.h"
#include "runtime/shown.h"

namespace vk {
namespace {

constexpr int kBigWinTimesBet = 100;

struct Look {
  int frames;        // how long it runs
  int countFrames;   // how long the amount takes to count up
  int screenFrames;  // how long it holds the whole screen first; 0 for never
  int glowTier;      // which strip of the cell light's frames
  int sparkCorners;  // how many corners of each hit cell spark (2 or 4)
  bool boardSparks;  // sparks over every gap of the board too
  int flashPeriod;   // frames per step of the PAID field's lights
  int bannerFrame;   // the header banner's first frame in the first frame set
};

constexpr std::array<Look, 3> kLooks{{
    {secondsToFrames(2.5), secondsToFrames(0.8), 0, 0, 2, false, 10, 0},
    {secondsToFrames(4), secondsToFrames(1.5), 0, 1, 4, false, 6, 2},
    {secondsToFrames(6), secondsToFrames(2.2), secondsToFrames(3), 2, 4, true, 4, 4},
}};

const Look& lookOf(WinSize s) { return kLooks[static_cast<size_t>(s)]; }

// Half a cell and half the gap between cells: the corners where sparks sit are in the gaps.
constexpr double kCornerDx = 32.5, kCornerDy = 25;
// The cell light's strips stand on the cell's rims.
constexpr double kRimDx = 30, kRimDy = 23;
constexpr int kGlowFrames = 4, kSparkFrames = 6;
constexpr double kPaidFlashX = 465, kPaidFlashY = 537;
// The banner's top middle, over the game's name; the amount on its plate, its capitals centred
// on the plate's middle. Frames per theme set: two each of WIN, BIG WIN and JACKPOT.
constexpr double kBannerX = 675, kBannerY = 2;
constexpr double kBannerAmountY[] = {41, 44, 44};
constexpr int kBannerFramesPerSet = 6;
// The jackpot's screen: the amount large on the plate in its middle, sparks round the plate.
constexpr double kJackpotAmountX = 480, kJackpotAmountY = 260;
constexpr double kPlateLeft = 180, kPlateTop = 236, kPlateRight = 780, kPlateBottom = 406;
constexpr Color kAmount[] = {palette::kGold, palette::kCream};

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
  w.destroyAll<WinBanner>();
  w.create<WinShow>(0, 0, winSize(spots, hits, g.paid, g.bet));
  w.create<WinBanner>(0, 0);
}

WinShow::WinShow(WinSize size) : size_(size) {
  pressable = false;
  layer = layers::kWinShow;
}

void WinShow::create() { setTimer(0, lookOf(size_).frames); }

void WinShow::step() {
  const GameState& g = state();
  if (!anyHit(g) || g.gameover() == 0) destroy();  // the next game has begun, or a new bet
}

void WinShow::timer(int) { destroy(); }

int WinShow::age() const { return lookOf(size_).frames - std::max(timerLeft(0), 0); }

std::int64_t WinShow::counted() const {
  const int span = lookOf(size_).countFrames;
  return state().paid * std::min(age(), span) / span;
}

bool WinShow::onWholeScreen() const { return age() < lookOf(size_).screenFrames; }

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
}

WinBanner::WinBanner() {
  pressable = false;
  layer = layers::kWinBanner;
}

void WinBanner::step() {
  if (world().first<WinShow>() == nullptr) destroy();
}

bool WinBanner::hides(Box& out) const {
  const WinShow* show = world().first<WinShow>();
  if (show == nullptr || !show->onWholeScreen()) return false;
  out = {0, 0, kScreenWidth, kScreenHeight};
  return true;
}

void WinBanner::draw() {
  const WinShow* show = world().first<WinShow>();
  if (show == nullptr) return;
  KenoWorld& w = world();
  const GameState& g = state();
  Platform& p = w.platform();
  const int set = themeOf(g).frameSet, t = show->age();
  const Color amount = kAmount[set];
  if (show->onWholeScreen()) {
    p.drawSprite(sJackpotScreen, set, 0, 0);
    w.text(showNumber(show->counted()), Font::BonusTotal, amount, Align::Center, kJackpotAmountX,
           kJackpotAmountY);
    // Sparks running round the plate's rim.
    for (int i = 0; i < 16; ++i) {
      const double u = ((i * 16 + t * 2) % 256) / 256.0;
      const double along = kPlateLeft + (kPlateRight - kPlateLeft) * std::min(u * 2, 1.0) -
                           (kPlateRight - kPlateLeft) * std::max(u * 2 - 1, 0.0);
      p.drawSprite(sWinSpark, (t / 3 + i) % kSparkFrames, along,
                   u < 0.5 ? kPlateTop : kPlateBottom);
    }
    return;
  }
  if (g.bonusauto() == 1) return;  // the bonus banner holds the header
  const auto size = static_cast<size_t>(show->size());
  p.drawSprite(sWinBanner,
               set * kBannerFramesPerSet + lookOf(show->size()).bannerFrame + (t / 10) % 2,
               kBannerX, kBannerY);
  w.text(showNumber(show->counted()), Font::Title, amount, Align::Center, kBannerX,
         kBannerAmountY[size]);
}

}  // namespace vk
