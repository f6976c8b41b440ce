// The loop with the recording backend on the virtual clock: what it hands over to present (only
// the damaged rectangles, merged where they overlap) and when it sleeps (until the next due time,
// with no frame and no wake-up in between).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/Application.h"
#include "runtime/backend/headless/RecordingBackend.h"
#include "runtime/time/Scheduler.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"
#include "tests/support/Box.h"

namespace {

std::vector<std::uint32_t> pixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) std::memcpy(&out[y * w], cairo_image_surface_get_data(s) + y * stride, w * 4);
  return out;
}

int area(const std::vector<PixelRect>& rects) {
  int a = 0;
  for (const auto& r : rects) a += r.width * r.height;
  return a;
}

class Loop : public ::testing::Test {
 protected:
  void SetUp() override { Scheduler::instance().reset(); }
  void TearDown() override { Scheduler::instance().reset(); }

  // One pass; checks that every pixel that changed lies in a presented rectangle, and that the
  // presented rectangles never overlap.
  double stepChecked() {
    bool sameSize = app.frame() && cairo_image_surface_get_width(app.frame()) == app.stage().stageWidth() &&
                    cairo_image_surface_get_height(app.frame()) == app.stage().stageHeight();
    std::vector<std::uint32_t> before = sameSize ? pixels(app.frame()) : std::vector<std::uint32_t>{};
    size_t presented = backend.presents().size();
    double next = app.step(backend);
    if (backend.presents().size() == presented || before.empty()) return next;
    const auto& rects = backend.presents().back();
    std::vector<std::uint32_t> after = pixels(app.frame());
    int w = app.stage().stageWidth(), h = app.stage().stageHeight();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (before[y * w + x] == after[y * w + x]) continue;
        bool covered = false;
        for (const auto& r : rects) covered |= x >= r.x && x < r.right() && y >= r.y && y < r.bottom();
        EXPECT_TRUE(covered) << "pixel " << x << "," << y << " changed outside the presented rectangles";
        if (!covered) return next;
      }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].overlaps(rects[j]));
    return next;
  }

  static constexpr int kW = 320, kH = 240;
  Application app{kW, kH};
  RecordingBackend backend{kW, kH};
};

TEST_F(Loop, PresentsTheWholeStageFirstThenOnlyTheDamage) {
  auto a = box(10, 10, 40, 40), b = box(200, 150, 50, 50);
  app.stage().addChild(a);
  app.stage().addChild(b);
  stepChecked();
  ASSERT_EQ(backend.presents().size(), 1u);
  EXPECT_EQ(backend.presents()[0], (std::vector<PixelRect>{{0, 0, kW, kH}}));

  stepChecked();
  EXPECT_EQ(backend.presents().size(), 1u) << "nothing changed: nothing presented";

  a->setX(25);  // overlaps where it was: one rectangle around both places
  stepChecked();
  ASSERT_EQ(backend.presents().size(), 2u);
  ASSERT_EQ(backend.presents()[1].size(), 1u);
  const PixelRect& moved = backend.presents()[1][0];
  EXPECT_LE(moved.x, 10);
  EXPECT_GE(moved.right(), 65);
  EXPECT_FALSE(moved.overlaps({200, 150, 50, 50})) << "the box that stayed is not presented";

  a->setPosition(100, 120);  // far from where it was: the two places apart
  b->setAlpha(0.5);
  stepChecked();
  ASSERT_EQ(backend.presents().size(), 3u);
  EXPECT_EQ(backend.presents()[2].size(), 3u);
  EXPECT_LT(area(backend.presents()[2]), kW * kH / 4);
}

TEST_F(Loop, ASurfaceGivenAnewIsDrawnWhole) {
  app.stage().addChild(box(10, 10, 40, 40));
  stepChecked();
  app.resize(200, 100);
  stepChecked();
  ASSERT_EQ(backend.presents().size(), 2u);
  EXPECT_EQ(backend.presents()[1], (std::vector<PixelRect>{{0, 0, 200, 100}}));
}

TEST_F(Loop, SleepsFromOneDueTimeToTheNextWithNoFrameBetween) {
  auto a = box(10, 10, 40, 40);
  app.stage().addChild(a);
  Timer t(500, 2);
  t.on("timer", [&](Event&) { a->setX(a->x() + 50); });
  t.start();
  for (int i = 0; i < 3; ++i) backend.waitUntil(stepChecked());
  // The first frame at 0, then a frame at each firing; after the last one nothing is due.
  EXPECT_EQ(backend.waits(), (std::vector<double>{500, 1000, INFINITY}));
  EXPECT_EQ(backend.presents().size(), 3u);

  // A tween wants every frame tick until it ends; then the loop sleeps for good.
  Tween::start(a, Tween::Prop::Y, 10, 100, 0.1);
  std::vector<double> waits;
  for (int i = 0; i < 20 && (waits.empty() || std::isfinite(waits.back())); ++i) {
    waits.push_back(stepChecked());
    backend.waitUntil(waits.back());
  }
  ASSERT_GE(waits.size(), 6u);
  EXPECT_FALSE(std::isfinite(waits.back()));
  for (size_t i = 1; i + 1 < waits.size(); ++i) EXPECT_NEAR(waits[i] - waits[i - 1], Scheduler::kFrameMs, 1e-6);
  EXPECT_DOUBLE_EQ(a->y(), 100);
}

TEST_F(Loop, InputWakesTheLoopAtTheTimeItArrives) {
  auto a = box(10, 10, 40, 40);
  app.stage().addChild(a);
  backend.waitUntil(stepChecked());
  ASSERT_FALSE(std::isfinite(backend.waits().back()));
  // Asleep for ten seconds; a press then starts a tween, which counts from the press.
  backend.setNow(10000);
  std::shared_ptr<Tween> tw;
  a->on(events::kPointerDown, [&](Event&) { tw = Tween::start(a, Tween::Prop::X, 10, 110, 1); });
  backend.queue([](InputSink& in) { in.pointerDown(20, 20); });
  double next = stepChecked();
  ASSERT_TRUE(tw);
  EXPECT_TRUE(tw->running()) << "the tween did not start in the past";
  EXPECT_GT(next, 10000);
  EXPECT_LE(next, 10000 + Scheduler::kFrameMs);
}

TEST(DamageRegion, MergesWhatOverlapsAndKeepsTheRestApart) {
  PixelRect clip{0, 0, 100, 100};
  DamageRegion d;
  d.add({0, 0, 10, 10}, clip);
  d.add({50, 0, 10, 10}, clip);
  d.add({10, 0, 5, 5}, clip);  // touches the first one only at its edge
  EXPECT_EQ(d.rects().size(), 3u);
  d.add({5, 2, 50, 2}, clip);  // bridges all three: one box
  EXPECT_EQ(d.rects(), (std::vector<PixelRect>{{0, 0, 60, 10}}));
  d.add({90, 90, 30, 30}, clip);  // cut to the frame
  EXPECT_EQ(d.rects().back(), (PixelRect{90, 90, 10, 10}));
  d.add({200, 200, 5, 5}, clip);  // outside: nothing
  d.add({3, 3, 0, 4}, clip);      // empty: nothing
  EXPECT_EQ(d.rects().size(), 2u);

  DamageRegion many;
  for (int i = 0; i <= static_cast<int>(DamageRegion::kMaxRects); ++i) many.add({i * 6, i * 6, 2, 2}, clip);
  EXPECT_EQ(many.rects(), (std::vector<PixelRect>{{0, 0, 98, 98}})) << "too many: one box around them";
}

}  // namespace
