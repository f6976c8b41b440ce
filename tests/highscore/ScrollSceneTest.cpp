// A small scene with the touch list: 40 rows (a pool of 46) on a stage, dragged, let glide and pulled past its
// end on the virtual clock. Each frame redraws only the list's area; the screenshots stay in the
// build's shots folder for anyone to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "highscore/ScrollBox.h"
#include "runtime/Application.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/TestScrollRow.h"

namespace {

std::filesystem::path shotsDir() {
  const char* base = std::getenv("TEST_SHOTS_DIR");
  auto dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "scroller";
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(ScrollScene, DraggedListRedrawsOnlyItsArea) {
  Scheduler::instance().reset();
  {
    Application app(640, 1136);
    auto backdrop = make<Shape>();
    backdrop->beginFill(0x2B3F35);
    backdrop->drawRect(0, 0, 640, 1136);
    backdrop->endFill();
    app.stage().addChild(backdrop);
    auto log = std::make_shared<TestScrollRow::Log>();
    auto rows = TestScrollRow::pool(46, 560, 43, 40, log);
    auto list = make<ScrollBox>(rows, 560, 860, 40);
    list->setPosition(40, 140);
    app.stage().addChild(list);
    app.renderNow();
    const PixelRect area{40, 140, 560, 860};
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        Scheduler::instance().advance(Scheduler::kFrameMs);
        if (!app.renderIfDirty()) continue;
        PixelRect b = app.damage().bounds();
        EXPECT_GE(b.x, area.x);
        EXPECT_GE(b.y, area.y);
        EXPECT_LE(b.x + b.width, area.x + area.width);
        EXPECT_LE(b.y + b.height, area.y + area.height);
      }
    };
    // A flick upwards, then the glide.
    app.pointerDown(300, 900);
    for (int y = 900; y > 500; y -= 40) {
      app.pointerMove(300, y);
      step(1);
    }
    app.pointerUp(300, 500);
    step(20);
    EXPECT_GT(list->getTrueScroll(), 400);
    EXPECT_TRUE(app.writePng((shotsDir() / "list-gliding.png").string()));
    step(200);
    // Pulled down past the top, caught mid-way.
    list->overrideScollY(0);
    app.pointerDown(300, 300);
    for (int y = 300; y < 450; y += 15) {
      app.pointerMove(300, y);
      step(1);
    }
    EXPECT_LT(list->getTrueScroll(), -100);
    EXPECT_TRUE(app.writePng((shotsDir() / "list-pulled.png").string()));
    app.pointerUp(300, 450);
    step(60);
    EXPECT_EQ(list->getTrueScroll(), 0);
    // A held row shows its pressed look.
    app.pointerDown(300, 140 + 43 * 4 + 20);
    step(5);
    EXPECT_TRUE(app.writePng((shotsDir() / "list-pressed.png").string()));
    app.pointerUp(300, 140 + 43 * 4 + 20);
    ASSERT_FALSE(log->empty());
    EXPECT_EQ(log->back(), "clicked 5");
  }
  Scheduler::instance().reset();
}

}  // namespace
