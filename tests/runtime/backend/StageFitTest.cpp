// Where the stage lies in a desktop window of any shape.
#include <gtest/gtest.h>

#include "runtime/backend/StageFit.h"

namespace {

struct FitCase {
  int w, h;
  PixelRect stage;
};

TEST(StageFit, LargestBoardShapedRectangleCentred) {
  const FitCase cases[] = {
      {640, 1136, {0, 0, 640, 1136}},     // the default window: all of it
      {720, 1280, {0, 0, 720, 1280}},     // 16:9, just under 1.78: all of it
      {768, 1024, {0, 0, 768, 1024}},     // 1.333: all of it
      {900, 700, {187, 0, 526, 700}},     // landscape: full height, 1.33 wide
      {1280, 720, {369, 0, 541, 720}},    // wide screen
      {1000, 1000, {124, 0, 751, 1000}},  // square
      {640, 1300, {0, 80, 640, 1139}},    // taller than 1.78: full width, centred
      {1, 1, {0, 0, 0, 1}},               // too small for one column
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(StageFit::fit(c.w, c.h), c.stage) << c.w << "x" << c.h;
}

TEST(StageFit, EveryWindowGivesTheLargestRectangleInTheRange) {
  for (int w = 50; w <= 2000; w += 37)
    for (int h = 50; h <= 2000; h += 41) {
      PixelRect s = StageFit::fit(w, h);
      ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.right() <= w && s.bottom() <= h) << w << "x" << h;
      EXPECT_LE(std::abs(2 * s.x + s.width - w), 1) << "centred across " << w << "x" << h;
      EXPECT_LE(std::abs(2 * s.y + s.height - h), 1) << "centred down " << w << "x" << h;
      EXPECT_TRUE(s.width == w || s.height == h) << w << "x" << h;
      // Within the range, and one pixel more would leave it.
      EXPECT_GE(s.height * 100, s.width * StageFit::kMinRatio) << w << "x" << h;
      EXPECT_LE(s.height * 100, s.width * StageFit::kMaxRatio) << w << "x" << h;
      if (s.width < w) {
        EXPECT_LT(s.height * 100, (s.width + 1) * StageFit::kMinRatio) << w << "x" << h;
      }
      if (s.height < h) {
        EXPECT_GT((s.height + 1) * 100, s.width * StageFit::kMaxRatio) << w << "x" << h;
      }
    }
}

}  // namespace
