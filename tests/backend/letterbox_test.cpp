// The letterbox of every shape of window, and where mouse and finger presses land on the logical
// screen (the bars take none).
#include "runtime/sdl/letterbox.h"

#include <gtest/gtest.h>

#include "runtime/platform.h"

namespace vk {
namespace {

TEST(Letterbox, TheLogicalScreenFitsWholeAndCentred) {
  struct Case {
    int outputW, outputH;
    Letterbox expected;
  } cases[] = {
      {960, 640, {960, 640, 0, 0, 960, 640, 1.0}},
      {1920, 1280, {1920, 1280, 0, 0, 1920, 1280, 2.0}},       // high DPI: no bars
      {1920, 1080, {1920, 1080, 150, 0, 1620, 1080, 1.6875}},  // wider: bars left and right
      {960, 1000, {960, 1000, 0, 180, 960, 640, 1.0}},         // taller: bars above and below
      {1001, 640, {1001, 640, 20, 0, 960, 640, 1.0}},          // an odd bar: the left is smaller
      {300, 200, {300, 200, 0, 0, 300, 200, 0.3125}},          // smaller than the logical screen
      {0, 0, {960, 640, 0, 0, 960, 640, 1.0}},                 // not measured
      {-1, 480, {960, 640, 0, 0, 960, 640, 1.0}},
      {1, 1, {1, 1, 0, 0, 1, 1, 1.0 / 960}},  // never an empty viewport
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outputW) + "x" + std::to_string(c.outputH));
    const Letterbox b = fitLetterbox(c.outputW, c.outputH);
    EXPECT_EQ(b.outputW, c.expected.outputW);
    EXPECT_EQ(b.outputH, c.expected.outputH);
    EXPECT_EQ(b.x, c.expected.x);
    EXPECT_EQ(b.y, c.expected.y);
    EXPECT_EQ(b.w, c.expected.w);
    EXPECT_EQ(b.h, c.expected.h);
    EXPECT_DOUBLE_EQ(b.scale, c.expected.scale);
  }
}

TEST(Letterbox, OutputPixelsLandOnTheLogicalScreenOrOnABar) {
  const Letterbox b = fitLetterbox(1920, 1080);  // bars 150 pixels wide, left and right
  struct Case {
    double px, py;
    bool on;
    double x, y;
  } cases[] = {
      {150, 0, true, 0, 0},                    // the viewport's first pixel
      {960, 540, true, 480, 320},              // the middle
      {149.9, 540, false, 0, 0},               // the left bar
      {1770, 540, false, 0, 0},                // the right bar: the viewport's end is outside
      {1769.9, 1079.9, true, 959.94, 639.94},  // the last pixel
      {960, 1080, false, 0, 0},                // below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    double x = -1, y = -1;
    EXPECT_EQ(toLogical(b, c.px, c.py, x, y), c.on);
    if (!c.on) continue;
    EXPECT_NEAR(x, c.x, 0.01);
    EXPECT_NEAR(y, c.y, 0.01);
  }
}

TEST(Letterbox, MouseAndFingerPressesReachTheOutputPixelUnderThem) {
  // A high-DPI window: 960 x 540 points, 1920 x 1080 pixels.
  const Letterbox b = fitLetterbox(1920, 1080);
  double px = 0, py = 0, x = 0, y = 0;
  mouseToPixel(b, 960, 540, 480, 270, px, py);
  EXPECT_DOUBLE_EQ(px, 961);  // the middle of the point, two pixels a point
  EXPECT_DOUBLE_EQ(py, 541);
  ASSERT_TRUE(toLogical(b, px, py, x, y));
  EXPECT_NEAR(x, 480.6, 0.01);
  EXPECT_NEAR(y, 320.6, 0.01);

  mouseToPixel(b, 0, 0, 10, 20, px, py);  // a window without a size: a pixel a point
  EXPECT_DOUBLE_EQ(px, 10.5);
  EXPECT_DOUBLE_EQ(py, 20.5);

  fingerToPixel(b, 0.5f, 0.25f, px, py);
  EXPECT_DOUBLE_EQ(px, 960);
  EXPECT_DOUBLE_EQ(py, 270);
  fingerToPixel(b, 0.05f, 0.5f, px, py);  // on the left bar
  EXPECT_FALSE(toLogical(b, px, py, x, y));
}

}  // namespace
}  // namespace vk
