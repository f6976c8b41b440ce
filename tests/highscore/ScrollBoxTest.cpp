// The touch list on a stage, driven by pointer input on the virtual clock: press looks, taps,
// cancelled taps, the glide, the spring-back, short content, and lists that share one pool.
#include <gtest/gtest.h>

#include "highscore/ScrollBox.h"
#include "runtime/Application.h"
#include "runtime/time/FrameRegistry.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/TestScrollRow.h"

namespace {

constexpr double kRowH = 43;
constexpr double kListX = 20, kListY = 100, kListW = 400, kView = 565;

class ScrollBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { Scheduler::instance().reset(); }
  void TearDown() override {
    list.reset();
    app.reset();
    Scheduler::instance().reset();
  }
  void build(int virtualRows = 40, int dataRows = 40, int poolSize = 33) {
    rows = TestScrollRow::pool(poolSize, kListW, kRowH, dataRows, log);
    list = make<ScrollBox>(rows, kListW, kView, virtualRows);
    list->setPosition(kListX, kListY);
    app->stage().addChild(list);
  }
  // Pointer input at list coordinates.
  void down(double x, double y) { app->pointerDown(kListX + x, kListY + y); }
  void move(double x, double y) { app->pointerMove(kListX + x, kListY + y); }
  void up(double x, double y) { app->pointerUp(kListX + x, kListY + y); }
  void wait(double ms) { Scheduler::instance().advance(ms); }
  // Runs exactly `n` frame ticks.
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      Scheduler::instance().runUntil((Scheduler::instance().ticks() + 1) * Scheduler::kFrameMs + 1e-3);
  }
  // A drag from (x, y) by dy in steps of `perFrame` px, one per frame.
  void drag(double x, double y, double dy, double perFrame) {
    down(x, y);
    frames(1);
    for (double moved = 0; std::fabs(moved) < std::fabs(dy);) {
      moved += perFrame;
      move(x, y + moved);
      frames(1);
    }
  }
  bool stillScreen() const { return !FrameRegistry::instance().busy() && !Scheduler::instance().needsTicks(); }

  std::unique_ptr<Application> app = std::make_unique<Application>(640, 1136);
  std::shared_ptr<TestScrollRow::Log> log = std::make_shared<TestScrollRow::Log>();
  std::vector<std::shared_ptr<DisplayObject>> rows;
  std::shared_ptr<ScrollBox> list;
};

// One step of a gesture, in list coordinates.
struct Step {
  enum Kind { Down, Move, Up, Wait, Override } kind;
  double x = 0, y = 0;  // Wait: x is the time in ms; Override: y is the offset
};

struct GestureCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> log;
};

class ScrollBoxGesture : public ScrollBoxTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ScrollBoxGesture, PressLooksAndTaps) {
  build();
  for (const Step& s : GetParam().steps) {
    switch (s.kind) {
      case Step::Down:
        down(s.x, s.y);
        break;
      case Step::Move:
        move(s.x, s.y);
        break;
      case Step::Up:
        up(s.x, s.y);
        break;
      case Step::Wait:
        wait(s.x);
        break;
      case Step::Override:
        list->overrideScollY(s.y);
        break;
    }
  }
  EXPECT_EQ(*log, GetParam().log);
}

// Row 3 covers y 86 to 129 at the top of the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBoxGesture,
    ::testing::Values(
        GestureCase{"HeldStillThenReleased",
                    {{Step::Down, 100, 100}, {Step::Wait, 70}, {Step::Up, 100, 100}},
                    {"pressed 3", "unpressed 3", "clicked 3"}},
        GestureCase{
            "NoPressedLookBefore65ms", {{Step::Down, 100, 100}, {Step::Wait, 60}, {Step::Up, 100, 100}}, {"clicked 3"}},
        GestureCase{
            "MovedNinePixelsShowsNoPressedLookButClicks",
            {{Step::Down, 100, 100}, {Step::Wait, 20}, {Step::Move, 109, 100}, {Step::Wait, 50}, {Step::Up, 109, 100}},
            {"clicked 3"}},
        GestureCase{
            "MovedEightPixelsIsStillAPress",
            {{Step::Down, 100, 100}, {Step::Wait, 20}, {Step::Move, 100, 108}, {Step::Wait, 50}, {Step::Up, 100, 108}},
            {"pressed 3", "unpressed 3", "clicked 3"}},
        // The tap window restarts with the pressed look at 65 ms, so it ends at 1076 ms.
        GestureCase{"ReleasedInsideTheWindow",
                    {{Step::Down, 100, 100}, {Step::Wait, 1070}, {Step::Up, 100, 100}},
                    {"pressed 3", "unpressed 3", "clicked 3"}},
        GestureCase{"HeldPastTheWindow",
                    {{Step::Down, 100, 100}, {Step::Wait, 1080}, {Step::Up, 100, 100}},
                    {"pressed 3", "unpressed 3"}},
        GestureCase{
            "SidewaysSlideClicks",
            {{Step::Down, 100, 100}, {Step::Wait, 20}, {Step::Move, 250, 110}, {Step::Wait, 20}, {Step::Up, 250, 110}},
            {"clicked 3"}},
        GestureCase{
            "ThirtyNinePixelsOfTravelStillClicks",
            {{Step::Down, 100, 100}, {Step::Wait, 20}, {Step::Move, 100, 139}, {Step::Wait, 20}, {Step::Up, 100, 139}},
            {"clicked 3"}},
        GestureCase{
            "FortyPixelsOfTravelCancels",
            {{Step::Down, 100, 100}, {Step::Wait, 20}, {Step::Move, 100, 140}, {Step::Wait, 20}, {Step::Up, 100, 140}},
            {}},
        // Scrolled to 430, pressed 2 px below row 13's top and dragged down 30 px: row 12 now lies
        // under the tap point, but the pressed row is the one clicked.
        GestureCase{"ClicksThePressedRowNotItsNeighbour",
                    {{Step::Override, 0, 430},
                     {Step::Down, 100, 88},
                     {Step::Wait, 70},
                     {Step::Move, 100, 103},
                     {Step::Wait, 20},
                     {Step::Move, 100, 118},
                     {Step::Wait, 20},
                     {Step::Up, 100, 118}},
                    {"pressed 13", "unpressed 13", "clicked 13"}},
        GestureCase{
            "ReleasedOutsideTheListStillClicks",
            {{Step::Down, 100, 100}, {Step::Wait, 20}, {Step::Move, -15, 105}, {Step::Wait, 20}, {Step::Up, -15, 105}},
            {"clicked 3"}},
        GestureCase{
            "OffsetSetByCodeCancelsTheTap",
            {{Step::Down, 100, 100}, {Step::Wait, 70}, {Step::Override}, {Step::Wait, 20}, {Step::Up, 100, 100}},
            {"pressed 3", "unpressed 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBoxTest, ListSleepsWhileStill) {
  build();
  frames(2);
  EXPECT_TRUE(stillScreen());
  down(100, 100);
  EXPECT_TRUE(list->moving());
  wait(30);
  up(100, 100);
  frames(2);
  EXPECT_TRUE(stillScreen());
}

// Released at 20 px a frame, the list moves on by 18, then 17 px, and slows to a stop.
TEST_F(ScrollBoxTest, GlidesOnAndSlowsDown) {
  build(400, 400);
  drag(100, 500, -300, -20);
  up(100, 200);
  double start = list->getTrueScroll();
  EXPECT_NEAR(list->speed(), 20, 0.01);
  frames(1);
  EXPECT_EQ(list->getTrueScroll(), start + 18);
  frames(1);
  EXPECT_EQ(list->getTrueScroll(), start + 18 + 17);
  frames(300);
  double glide = list->getTrueScroll() - start;
  EXPECT_NEAR(glide, 20 * 0.92 / 0.08, 8);  // the sum of the steps
  EXPECT_TRUE(stillScreen());
  EXPECT_TRUE(log->empty());  // a drag clicks nothing
}

// Pulled past either end and let go, the list springs back in 0.7 s.
TEST_F(ScrollBoxTest, SpringsBackFromEitherEnd) {
  struct Case {
    const char* name;
    double from, dy, rest;
  };
  for (const Case& c : {Case{"top", 0, 120, 0}, Case{"bottom", 40 * kRowH - kView, -120, 40 * kRowH - kView}}) {
    SCOPED_TRACE(c.name);
    build();
    list->overrideScollY(c.from);
    drag(100, 300, c.dy, c.dy / 12);
    up(100, 300 + c.dy);
    frames(2);
    EXPECT_TRUE(list->springingBack());
    EXPECT_NE(list->getTrueScroll(), c.rest);
    wait(350);
    EXPECT_TRUE(list->springingBack());
    wait(360);
    EXPECT_EQ(list->getTrueScroll(), c.rest);
    frames(2);
    EXPECT_FALSE(list->springingBack());
    EXPECT_TRUE(stillScreen());
    app->stage().removeChild(list);
  }
}

// A tap during the spring-back clicks the row drawn under the finger, and the content stays put.
TEST_F(ScrollBoxTest, TapDuringSpringBackHitsTheRowDrawnThere) {
  build();
  drag(100, 300, 120, 10);
  up(100, 420);
  wait(50);
  ASSERT_TRUE(list->springingBack());
  const double offset = list->getTrueScroll();
  ASSERT_LT(offset, -60);
  // The row drawn under y 200 of the view.
  int expected = static_cast<int>(std::floor((200 + offset) / kRowH)) + 1;
  down(100, 200);
  EXPECT_FALSE(list->springingBack());
  wait(30);
  up(100, 200);
  ASSERT_EQ(log->size(), 1u);
  EXPECT_EQ(log->back(), "clicked " + std::to_string(expected));
  EXPECT_EQ(list->getTrueScroll(), offset);
  wait(800);
  EXPECT_EQ(list->getTrueScroll(), 0);
}

// A press where no row is drawn (the strip above row 1 while pulled down) still holds the list.
TEST_F(ScrollBoxTest, PressOnTheEmptyStripHoldsTheList) {
  build();
  drag(100, 300, 120, 10);
  up(100, 420);
  wait(50);
  const double offset = list->getTrueScroll();
  ASSERT_LT(offset, -60);
  down(100, 20);
  frames(3);
  EXPECT_FALSE(list->springingBack());
  EXPECT_EQ(list->getTrueScroll(), offset);
  up(100, 20);
  wait(800);
  EXPECT_EQ(list->getTrueScroll(), 0);
  EXPECT_TRUE(log->empty());
}

// Fewer rows while scrolled past the new end: the list springs back to its new bottom.
TEST_F(ScrollBoxTest, FewerRowsSpringBackToTheNewEnd) {
  build();
  list->overrideScollY(40 * kRowH - kView);
  frames(2);
  list->setMaxRows(20);
  list->refresh();
  wait(800);
  EXPECT_EQ(list->getTrueScroll(), 20 * kRowH - kView);
  EXPECT_TRUE(stillScreen());
}

// Content shorter than the view does not scroll; a press below the last row finds nothing.
TEST_F(ScrollBoxTest, ShortContentDoesNotScroll) {
  build(5, 5);
  EXPECT_EQ(list->getScroll(), 0);
  EXPECT_EQ(list->getMaxScroll(), 5 * kRowH - kView);
  EXPECT_EQ(list->height(), kView);
  drag(100, 100, -200, -20);
  up(100, -100);
  EXPECT_EQ(list->getTrueScroll(), 0);
  down(100, 400);
  wait(30);
  up(100, 400);
  frames(60);
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(stillScreen());
}

// More virtual rows than data: the rows past the end are numbered and drawn, transparent.
TEST_F(ScrollBoxTest, RowsPastTheEndOfTheData) {
  build(13, 5);
  std::vector<int> shown;
  for (const auto& r : list->clips())
    if (r.clip->visible() && r.clip->parent()) {
      auto* row = static_cast<TestScrollRow*>(r.row);
      shown.push_back(row->number());
      EXPECT_EQ(row->alpha(), row->number() > 5 ? 0 : 1);
    }
  EXPECT_EQ(shown.size(), 13u);
}

// Removed from the stage and added again, the list still glides and springs back.
TEST_F(ScrollBoxTest, WorksAgainAfterLeavingTheStage) {
  build();
  app->stage().removeChild(list);
  app->stage().addChild(list);
  drag(100, 300, 100, 10);
  up(100, 400);
  wait(800);
  EXPECT_EQ(list->getTrueScroll(), 0);
  drag(100, 500, -200, -20);
  up(100, 300);
  frames(2);
  EXPECT_GT(list->getTrueScroll(), 200);
}

// A newer list over the same rows owns them: the older one, disposed or not, never touches them.
TEST_F(ScrollBoxTest, ANewerListOwnsTheSharedRows) {
  for (bool disposeOld : {true, false}) {
    SCOPED_TRACE(disposeOld ? "disposed" : "left alive");
    build();
    auto old = list;
    down(100, 100);
    wait(70);  // row 3 pressed, tap window running
    log->clear();
    auto newer = make<ScrollBox>(rows, kListW, kView, 40);
    newer->setPosition(kListX, kListY);
    app->stage().addChild(newer);
    if (disposeOld) old->dispose();
    newer->overrideScollY(430);  // rows 11 onwards
    std::vector<std::pair<int, double>> before;
    for (const auto& r : newer->clips()) before.push_back({static_cast<TestScrollRow*>(r.row)->number(), r.clip->y()});
    old->overrideScollY(0);
    old->refresh();
    up(100, 100);
    wait(1500);
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& r = newer->clips()[i];
      EXPECT_EQ(static_cast<TestScrollRow*>(r.row)->number(), before[i].first);
      EXPECT_EQ(r.clip->y(), before[i].second);
      if (r.clip->visible()) {
        EXPECT_EQ(r.clip->parent(), newer->pooled()->getChildAt(0).get());
      }
    }
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(std::static_pointer_cast<Container>(old->pooled()->getChildAt(0))->numChildren(), 0);
    if (disposeOld) {
      EXPECT_FALSE(old->moving());
    }
    app->stage().removeChild(old);
    app->stage().removeChild(newer);
    list.reset();
  }
}

}  // namespace
