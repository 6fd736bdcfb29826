// The win celebration: it lasts a few seconds after the settlement, or until the board's hits are
// cleared for the next game or the bet is changed, whichever comes first.
#include "game/celebration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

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
  int countFrames;   // how long the amount takes to count up into PAID and CREDIT
  int tickPeriod;    // frames between the count's ticks
  int screenFrames;  // how long it holds the whole screen first; 0 for never
  int glowTier;      // which strip of the cell light's frames
  int sparkCorners;  // how many corners of each hit cell spark (2 or 4)
  bool boardSparks;  // sparks over every gap of the board too
  bool chase;        // lights running over the whole board, in waves, and round its frame
  int flashPeriod;   // frames per step of the PAID field's lights
  int bannerFrame;   // the header banner's first frame in the first frame set
  SoundId layer;     // a sound of its own over Win, or -1
};

// Each size runs longer than the one below, and shows more: a jackpot lasts as long as its
// fanfare (WinJackpot, 9.5 s), most of it on the whole screen.
constexpr std::array<Look, 3> kLooks{{
    {secondsToFrames(3), secondsToFrames(1.2), 5, 0, 0, 2, false, false, 10, 0, -1},
    {secondsToFrames(5), secondsToFrames(2.5), 4, 0, 1, 4, false, true, 6, 2, BigWin},
    {secondsToFrames(9.5), secondsToFrames(3.5), 4, secondsToFrames(7), 2, 4, true, true, 4, 4, -1},
}};

const Look& lookOf(WinSize s) { return kLooks[static_cast<size_t>(s)]; }

// A free game's result stays two seconds before the next free game clears it: its count, and a
// jackpot's whole screen with its bands in and out, are over in that time, so neither is cut.
constexpr int kFreeGameCount = secondsToFrames(1.2), kFreeGameScreen = secondsToFrames(1.7);

// Half a cell and half the gap between cells: the corners where sparks sit are in the gaps.
constexpr double kCornerDx = 32.5, kCornerDy = 25;
// The cell light's strips stand on the cell's rims.
constexpr double kRimDx = 30, kRimDy = 23;
constexpr int kGlowFrames = 4, kSparkFrames = 6;
constexpr double kPaidFlashX = 465, kPaidFlashY = 537;
// Where a big win's sparks run round the board: its frame, just outside its outer cells, and a
// ring outside that, both clear of the meters under the board; pixels a frame along the ring
// (the outer one the other way).
struct Ring {
  double left, top, right, bottom, speed;
};
constexpr Ring kRings[] = {{266, 92, 926, 536, 6}, {252, 80, 940, 536, -4}};
constexpr int kFrameSparks = 40;
// The banner's top middle, over the game's name; the amount on its plate, its capitals centred
// on the plate's middle. Frames per theme set: two each of WIN, BIG WIN and JACKPOT.
constexpr double kBannerX = 675, kBannerY = 2;
constexpr double kBannerAmountY[] = {41, 44, 44};
constexpr int kBannerFramesPerSet = 6;
// The jackpot's screen: the amount large on the plate in its middle, sparks round the plate.
constexpr double kJackpotAmountX = 480, kJackpotAmountY = 260;
constexpr double kPlateLeft = 180, kPlateTop = 236, kPlateRight = 780, kPlateBottom = 406;
constexpr Color kAmount[] = {palette::kGold, palette::kCream};

// The jackpot's screen is drawn in eight upright bands. It comes in from the middle out, a band
// every other frame, and goes the same way back, so no frame changes more than an eighth of the
// screen. Once every band is in, the plate comes, then the word, while the rays grow out from the
// middle; all three are gone again before the first band leaves. In between the rays turn, sparks
// stream out along them, the word JACKPOT swells and settles on a steady beat and the amount
// brightens with it once it is counted.
constexpr int kBands = 8, kBandWidth = 120, kBandFrames = 2;
constexpr std::array<int, kBands> kBandOrder{3, 4, 2, 5, 1, 6, 0, 7};  // the middle first
constexpr int kBandsIn = kBands * kBandFrames;
// Frames left on the screen when the pieces over the bands are all gone: a frame clear of the
// bands' first going (which starts at 2 * kBands + 1 frames left).
constexpr int kPiecesGone = kBandsIn + 4;
constexpr int kWordAfter = 2;  // frames after the plate: the two never change the screen together
constexpr double kRaysX = 480, kRaysY = 300;
constexpr double kRaysScale = 2;     // the rays' sprite is half the size it is drawn at
constexpr int kRaysGrowFrames = 30;  // how long they take to reach the corners
constexpr double kRaysTurn = 0.5;    // degrees a frame, clockwise
constexpr int kRays = 12, kSparksPerRay = 4;
constexpr int kPulsePeriod = 16;  // frames of each half of the beat
constexpr double kPlateX = 480, kPlateY = 321, kWordX = 480, kWordY = 132;
constexpr double kWordSwell = 0.08;  // the word's largest size, over its own
// The word JACKPOT across the screen's top, where its sparks flare.
constexpr double kWordLeft = 190, kWordRight = 770, kWordTop = 92, kWordBottom = 170;
constexpr int kWordSparks = 15;

bool insidePlate(double x, double y) {
  return x > kPlateLeft - 10 && x < kPlateRight + 10 && y > kPlateTop - 10 && y < kPlateBottom + 10;
}

// The word's size on the beat: its own at the beat's start, the largest at its bright half's
// middle, in a smooth swell.
double wordScale(int t) {
  const double phase = 2 * std::numbers::pi * (t - kPulsePeriod / 2) / (2.0 * kPulsePeriod);
  return 1 + kWordSwell * (1 - std::cos(phase)) / 2;
}

void drawJackpotScreen(KenoWorld& w, const WinShow& show, int set) {
  Platform& p = w.platform();
  const int t = show.age(), left = show.screenFramesLeft();
  // Going, the last band leaves a frame before the banner comes, so the two never change together.
  const int shown = std::min({kBands, t / kBandFrames + 1, (left - 1) / kBandFrames});
  std::array<bool, kBands> band{};
  for (int i = 0; i < shown; ++i) {
    const int b = kBandOrder[static_cast<size_t>(i)];
    band[static_cast<size_t>(b)] = true;
    p.drawSprite(sJackpotScreen, set * kBands + b, b * kBandWidth, 0);
  }
  // Frames since every band came in, and until the pieces over them must be gone.
  const int settled = std::min(t - kBandsIn, left - kPiecesGone);
  const bool beat = (t / kPulsePeriod) % 2 == 1;  // the bright half of the beat
  if (settled >= 0) {
    const double grown = std::min(1.0, (settled + 1) / double(kRaysGrowFrames));
    p.drawSpriteTurned(sJackpotRays, set, kRaysX, kRaysY, std::fmod(t * kRaysTurn, 360.0),
                       kRaysScale * grown);
    p.drawSprite(sJackpotPlate, set, kPlateX, kPlateY);
  }
  if (settled >= kWordAfter) p.drawSpriteTurned(sJackpotWord, set, kWordX, kWordY, 0, wordScale(t));
  auto onScreen = [&](double x) {
    const int b = static_cast<int>(x) / kBandWidth;
    return x >= 0 && b < kBands && band[static_cast<size_t>(b)];
  };
  // Sparks ride every other ray outwards, turning with them.
  for (int i = 0; i < kRays; ++i) {
    const double turn = 2 * std::numbers::pi * (i / double(kRays) + t * kRaysTurn / 360.0);
    for (int j = 0; j < kSparksPerRay; ++j) {
      const double r = 70 + (t * 4 + j * 90) % 360;
      const double x = kRaysX + r * std::cos(turn), y = kRaysY + r * std::sin(turn);
      if (!insidePlate(x, y) && onScreen(x))
        p.drawSprite(sWinSpark, (t / 3 + i + j) % kSparkFrames, x, y);
    }
  }
  // On the bright half of the beat a row of sparks flares over the swollen word.
  if (beat && settled >= kWordAfter) {
    for (int i = 0; i < kWordSparks; ++i) {
      const double x = kWordLeft + (kWordRight - kWordLeft) * i / (kWordSparks - 1);
      const double y = i % 2 == 0 ? kWordTop : kWordBottom;
      p.drawSprite(sWinSpark, (t / 2 + i) % kSparkFrames, x, y);
    }
  }
  if (settled >= 0) {
    const bool bright = show.counted() == w.state().paid && beat;
    w.text(showNumber(show.counted()), Font::BonusTotal, bright ? palette::kWhite : kAmount[set],
           Align::Center, kJackpotAmountX, kJackpotAmountY);
    // Sparks running round the plate's rim.
    for (int i = 0; i < 16; ++i) {
      const double u = ((i * 16 + t * 2) % 256) / 256.0;
      const double along = kPlateLeft + (kPlateRight - kPlateLeft) * std::min(u * 2, 1.0) -
                           (kPlateRight - kPlateLeft) * std::max(u * 2 - 1, 0.0);
      p.drawSprite(sWinSpark, (t / 3 + i) % kSparkFrames, along,
                   u < 0.5 ? kPlateTop : kPlateBottom);
    }
  }
}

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

void WinShow::create() {
  const Look& look = lookOf(size_);
  setTimer(0, look.frames);
  countFrames_ = look.countFrames;
  screenFrames_ = look.screenFrames;
  if (state().bonusauto() == 1) {
    countFrames_ = std::min(countFrames_, kFreeGameCount);
    screenFrames_ = std::min(screenFrames_, kFreeGameScreen);
  }
  if (look.layer >= 0) world().play(look.layer);
}

void WinShow::step() {
  const GameState& g = state();
  if (!anyHit(g) || g.gameover() == 0) {  // the next game has begun, or a new bet
    destroy();
    return;
  }
  const Look& look = lookOf(size_);
  const int t = age();
  if (t > 0 && t < countFrames_ && t % look.tickPeriod == 0) world().play(CountTick);
}

void WinShow::timer(int) { destroy(); }

int WinShow::age() const { return lookOf(size_).frames - std::max(timerLeft(0), 0); }

std::int64_t WinShow::counted() const {
  const int span = countFrames_;
  return state().paid * std::min(age(), span) / span;
}

bool WinShow::onWholeScreen() const { return age() < screenFrames_; }

int WinShow::screenFramesLeft() const { return std::max(screenFrames_ - age(), 0); }

std::int64_t uncountedPay(const KenoWorld& w) {
  const WinShow* show = w.first<WinShow>();
  return show == nullptr ? 0 : w.state().paid - show->counted();
}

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
  if (look.chase) {
    // Light running over every cell in diagonal waves, two cells wide, a wave every eight.
    for (int k = 1; k <= 80; ++k) {
      const int wave = ((k - 1) % 10 + (k - 1) / 10 - t / 3) % 8;
      if ((wave + 8) % 8 >= 2 || g.n[static_cast<size_t>(k)] == Hit) continue;
      const Point c = boardPoint(k);
      const int glow = look.glowTier * kGlowFrames + (t / 4) % kGlowFrames;
      p.drawSprite(sWinGlowH, glow, c.x, c.y - kRimDy);
      p.drawSprite(sWinGlowH, glow, c.x, c.y + kRimDy);
    }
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
  if (look.chase) {
    // Sparks chasing one another round the board's frame, just outside its cells, and a second
    // ring outside that running the other way.
    for (const Ring& r : kRings) {
      const double w = r.right - r.left, h = r.bottom - r.top, round = 2 * (w + h);
      for (int i = 0; i < kFrameSparks; ++i) {
        double u = std::fmod(i * round / kFrameSparks + round + r.speed * t, round);
        double sx = r.left, sy = r.top;
        if (u < w) {
          sx += u;
        } else if ((u -= w) < h) {
          sx = r.right, sy += u;
        } else if ((u -= h) < w) {
          sx = r.right - u, sy = r.bottom;
        } else {
          sy = r.bottom - (u - w);
        }
        p.drawSprite(sWinSpark, (t / 3 + i) % kSparkFrames, sx, sy);
      }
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
    drawJackpotScreen(w, *show, set);
    return;
  }
  // A free game's win takes the header from the bonus banner for its moment, with the small
  // banner: the round's own banner is the big news.
  const WinSize shown = g.bonusauto() == 1 ? WinSize::Small : show->size();
  const auto size = static_cast<size_t>(shown);
  p.drawSprite(sWinBanner, set * kBannerFramesPerSet + lookOf(shown).bannerFrame + (t / 10) % 2,
               kBannerX, kBannerY);
  w.text(showNumber(show->counted()), Font::Title, amount, Align::Center, kBannerX,
         kBannerAmountY[size]);
}

}  // namespace vk
