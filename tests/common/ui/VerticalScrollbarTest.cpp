// The vertical scroll bar over a plain scrollable component: thumb sizes, showing and hiding,
// paging at its timer cadence, the wheel (once per event, also as a child of its component),
// dragging, and the truncation of positions.
#include "common/ui/scrollbars/VerticalScrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/display/Shape.h"
#include "tests/support/WidgetStage.h"

namespace {

// A component with a position, a largest position and a page; it records every position written.
class Scrollable : public Sprite, public IScrollBar {
 public:
  double scrollPosV() const override { return pos; }
  void setScrollPosV(double v) override {
    pos = v;
    writes.push_back(v);
  }
  double maxScrollPosV() const override { return max; }
  double pageHeight() const override { return page; }
  EventDispatcher& scrollEvents() override { return *this; }
  void update() {
    Event e("cursorUpdate");
    dispatchEvent(e);
  }
  double pos = 0, max = 0, page = 100;
  std::vector<double> writes;
};

struct BarScene {
  explicit BarScene(double max, double length = 200, bool barInside = true) {
    comp->max = max;
    comp->setPosition(100, 100);
    stage.root().addChild(comp);
    bar = make<VerticalScrollbar>(*comp, length);
    if (barInside) {
      comp->addChild(bar);
    } else {
      bar->setPosition(100, 100);
      stage.root().addChild(bar);
    }
    bar->on("showScrollbar", [this](Event&) { events.push_back("show"); });
    bar->on("hideScrollbar", [this](Event&) { events.push_back("hide"); });
    stage.advance(1000);
  }
  // A point on the track, `y` px from its top, in design coordinates.
  Point onTrack(double y) const { return bar->localToGlobal({8, bar->track().y() + y}); }
  WidgetStage stage;
  std::shared_ptr<Scrollable> comp = make<Scrollable>();
  std::shared_ptr<VerticalScrollbar> bar;
  std::vector<std::string> events;
};

TEST(VerticalScrollbar, ThumbLengthShowsThePageShareAndIsNeverUnder20Px) {
  struct Case {
    double length, max, thumb;
    bool shown;
  };
  const Case cases[] = {
      {200, 200, 100, true}, {200, 600, 50, true},   {200, 1800, 20, true}, {200, 100000, 20, true},
      {200, 0, 200, false},  {200, -30, 200, false}, {15, 500, 20, false},  // a track under 20 px never shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.max);
    BarScene s(c.max, c.length);
    EXPECT_DOUBLE_EQ(s.bar->thumb().height(), c.thumb);
    EXPECT_EQ(s.bar->shown(), c.shown);
    EXPECT_EQ(s.bar->visible(), c.shown);
    EXPECT_EQ(s.events, c.shown ? std::vector<std::string>{"show"} : std::vector<std::string>{});
  }
}

TEST(VerticalScrollbar, FadesOutAndHidesWhenTheContentComesToFit) {
  BarScene s(600);
  ASSERT_TRUE(s.bar->shown());
  s.comp->max = 0;
  s.comp->update();
  s.stage.advance(400);
  EXPECT_TRUE(s.bar->visible()) << "fading";
  EXPECT_LT(s.bar->alpha(), 1);
  s.stage.advance(500);
  EXPECT_FALSE(s.bar->visible());
  EXPECT_EQ(s.events, (std::vector<std::string>{"show", "hide"}));
}

TEST(VerticalScrollbar, RightAfterALayoutTheThumbSlidesFromTheTrackTop) {
  BarScene s(600);
  s.comp->pos = 300;
  s.bar->setHeight(200);
  EXPECT_EQ(s.bar->holder().y(), s.bar->track().y());
  s.stage.advance(150);
  EXPECT_GT(s.bar->holder().y(), s.bar->track().y());
  s.stage.advance(300);
  EXPECT_DOUBLE_EQ(s.bar->holder().y(), s.bar->track().y() + (200 - 50) * 300 / 600.0);
}

TEST(VerticalScrollbar, HoldingTheTrackPagesAtOnceThenAfter485MsThenEvery85Ms) {
  BarScene s(5000);
  const Point below = s.onTrack(190);
  s.comp->writes.clear();
  s.stage.down(below);
  struct Step {
    double at;  // ms after the press
    int pages;
  };
  const Step steps[] = {{0, 1}, {480, 1}, {490, 2}, {570, 3}, {655, 4}, {740, 5}};
  double now = 0;
  for (const Step& st : steps) {
    s.stage.advance(st.at - now);
    now = st.at;
    EXPECT_EQ(s.comp->pos, 100 * st.pages) << "at " << st.at << " ms";
  }
  s.stage.up(below);
  s.stage.advance(500);
  EXPECT_EQ(s.comp->pos, 500) << "released: no more pages";
  // Above the thumb pages back; between its ends nothing.
  s.stage.advance(400);
  const Point above = s.onTrack(1);
  s.stage.down(above);
  s.stage.up(above);
  EXPECT_EQ(s.comp->pos, 400);
  s.stage.advance(400);
  const Point onThumb = s.bar->localToGlobal({8, s.bar->holder().y() + 5});
  s.stage.down(onThumb);
  s.stage.up(onThumb);
  EXPECT_EQ(s.comp->pos, 400);
}

TEST(VerticalScrollbar, FractionalPositionsComeBackTruncated) {
  BarScene s(600);
  s.comp->pos = 12.7;
  s.comp->update();
  EXPECT_EQ(s.comp->pos, 12);
  s.comp->pos = 900;  // beyond the end: written back clamped
  s.comp->update();
  EXPECT_EQ(s.comp->pos, 600);
}

TEST(VerticalScrollbar, OneWheelEventMovesThePositionOnce) {
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "bar inside its component" : "bar beside its component");
    BarScene s(600, 200, inside);
    s.comp->pos = 50;
    s.comp->update();
    s.stage.wheel(s.stage.centreOf(s.bar->track()), 1);  // over the bar
    EXPECT_EQ(s.comp->pos, 45);
    s.stage.wheel(s.stage.centreOf(s.bar->track()), -2);
    EXPECT_EQ(s.comp->pos, 55);
  }
  // Over the component itself, with a wheel speed of its own.
  BarScene s(600, 200, false);
  auto body = make<Shape>();
  body->beginFill(0x808080);
  body->drawRect(-60, 0, 50, 200);
  body->endFill();
  s.comp->addChild(body);
  s.bar->setWheelSpeed(3);
  s.stage.wheel({70, 150}, -4);
  EXPECT_EQ(s.comp->pos, 12);
}

TEST(VerticalScrollbar, DraggingTheThumbWritesThePositionAndNothingWhenThereIsNothingToScroll) {
  BarScene s(600);
  const Point grab = s.bar->localToGlobal({8, s.bar->holder().y() + 10});
  s.stage.down(grab);
  EXPECT_TRUE(s.bar->dragging());
  s.stage.move({grab.x, grab.y + 75});  // half the room (200 − 50)
  EXPECT_EQ(s.comp->pos, 300);
  s.stage.move({grab.x, grab.y + 500});  // held to the bounds
  EXPECT_EQ(s.comp->pos, 600);
  s.stage.up({grab.x, grab.y + 500});
  EXPECT_FALSE(s.bar->dragging());

  // The content came to fit: the bar fades out, and a drag meanwhile gives no position.
  s.comp->pos = 0;
  s.comp->max = 0;
  s.comp->update();
  s.stage.advance(100);
  ASSERT_TRUE(s.bar->visible());
  s.comp->writes.clear();
  const Point top = s.bar->localToGlobal({8, s.bar->holder().y() + 10});
  s.stage.down(top);
  s.stage.move({top.x, top.y + 40});
  s.stage.up({top.x, top.y + 40});
  EXPECT_TRUE(s.comp->writes.empty());
}

}  // namespace
