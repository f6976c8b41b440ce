// The blitting scroller: where the items' pixels land in the view (they follow each other down it),
// when the view's pixels are replaced or cleared, the renumbering, the indexing and the lookup; and
// a small scene of the touch list in its blitting mode, dragged and tapped on the virtual clock.
#include "scroller/BitmapScroller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "highscore/ScrollBox.h"
#include "runtime/Application.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/BoardFamilies.h"

namespace {

// An item of one colour and a fixed label; it logs what the scroller and the list ask of it.
class ColourItem : public Sprite, public IScrollRow {
 public:
  ColourItem(double w, double h, unsigned colour, const std::string& label, std::vector<std::string>& log)
      : w_(w), h_(h), colour_(colour), log_(log) {
    text::TextFormat f;
    f.size = 22;
    f.color = 0x1F2A24;
    label_->setTextFormat(f);
    label_->setText(text::fromUtf8(label));
    label_->setPosition(14, std::max(0.0, h / 2 - 15));
    label_->setWidth(w - 20);
    label_->setHeight(30);
    addChild(bar_);
    addChild(label_);
    paint(colour_);
  }
  void setNewNumber(int no, bool invalid) override {
    log_.push_back(label_->text().empty()
                       ? "?"
                       : text::toUtf8(label_->text()) + " " + std::to_string(no) + (invalid ? " true" : " false"));
  }
  void pressed() override { paint(0xF2C45A); }
  void unpressed() override { paint(colour_); }
  void clicked() override { log_.push_back("clicked " + text::toUtf8(label_->text())); }

 private:
  void paint(unsigned c) {
    bar_->clear();
    bar_->beginFill(c);
    bar_->drawRect(0, 0, w_, h_);
    bar_->endFill();
  }
  double w_, h_;
  unsigned colour_;
  std::vector<std::string>& log_;
  std::shared_ptr<Shape> bar_ = make<Shape>();
  std::shared_ptr<TextField> label_ = make<TextField>();
};

const unsigned kColours[] = {0xD04040, 0x40A040, 0x4060D0, 0xD0A020, 0x9040B0, 0x30A0A0};

// Items of the given heights stacked from y 0, 200 wide.
std::vector<std::shared_ptr<DisplayObject>> stack(const std::vector<double>& heights, std::vector<std::string>& log) {
  std::vector<std::shared_ptr<DisplayObject>> items;
  double y = 0;
  for (size_t i = 0; i < heights.size(); ++i) {
    auto item = make<ColourItem>(200, heights[i], kColours[i % 6], "Item " + std::to_string(i + 1), log);
    item->setY(y);
    y += heights[i];
    items.push_back(item);
  }
  return items;
}

std::shared_ptr<BitmapScroller> scrollerOver(const std::vector<std::shared_ptr<DisplayObject>>& items) {
  auto s = make<BitmapScroller>();
  s->setWidth(200);
  s->setHeight(100);
  s->setBitmapCollection(items, 0, 0);
  s->render();
  return s;
}

unsigned rgb(const BitmapScroller& s, int x, int y) { return s.bitmapData()->getPixel32(x, y) & 0xFFFFFF; }
unsigned alphaAt(const BitmapScroller& s, int x, int y) { return s.bitmapData()->getPixel32(x, y) >> 24; }

TEST(BitmapScroller, ItemsFollowEachOtherDownTheView) {
  struct Landing {
    int index;
    double destY, sourceY;
  };
  struct Case {
    double scroll;
    std::vector<Landing> landings;
  };
  // Heights 40, 60, 30, 50, 45: tops at 0, 40, 100, 130, 180; bottom 225. The view is 100 high.
  const Case cases[] = {
      {0, {{0, 0, 0}, {1, 40, 0}}},
      {50, {{1, 0, 10}, {2, 50, 0}, {3, 80, 0}}},
      {-30, {{0, 30, 0}, {1, 70, 0}}},  // pulled down: the first item lands 30 px down
      {215, {{4, 0, 35}}},              // the last item's foot, then nothing
      {-100, {}},                       // pulled down a whole view: nothing drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scroll " + std::to_string(c.scroll));
    std::vector<std::string> log;
    auto s = scrollerOver(stack({40, 60, 30, 50, 45}, log));
    s->setScrollY(c.scroll);
    s->render();
    ASSERT_EQ(s->lastDrawn().size(), c.landings.size());
    for (size_t i = 0; i < c.landings.size(); ++i) {
      const auto& got = s->lastDrawn()[i];
      EXPECT_EQ(got.index, c.landings[i].index);
      EXPECT_EQ(got.destY, c.landings[i].destY);
      EXPECT_EQ(got.sourceY, c.landings[i].sourceY);
      // The item's own colour is what the view shows where it landed.
      EXPECT_EQ(rgb(*s, 100, static_cast<int>(got.destY) + 1), kColours[got.index]);
    }
    if (c.scroll == -30) {
      EXPECT_EQ(alphaAt(*s, 100, 10), 0u);  // above the pulled content
    }
    if (c.scroll == 215) {
      EXPECT_EQ(alphaAt(*s, 100, 50), 0u);  // below the last item
    }
  }
}

TEST(BitmapScroller, SizeChangeReplacesThePixelsAnyOtherRenderClearsThem) {
  std::vector<std::string> log;
  auto s = scrollerOver(stack({40, 60, 30, 50, 45}, log));
  const BitmapData* first = s->bitmapData().get();
  s->setScrollY(200);  // only the last item's foot shows now
  s->render();
  EXPECT_EQ(s->bitmapData().get(), first);
  EXPECT_EQ(alphaAt(*s, 100, 60), 0u) << "what was drawn there before was cleared";
  s->setHeight(120.5);  // stored as it is
  EXPECT_EQ(s->height(), 120.5);
  s->render();
  EXPECT_NE(s->bitmapData().get(), first);
  EXPECT_EQ(s->bitmapData()->height(), 121);
}

TEST(BitmapScroller, RenumberingTellsEveryDrawnItemItIsNumberOne) {
  std::vector<std::string> log;
  auto s = scrollerOver(stack({40, 60, 30, 50, 45}, log));
  log.clear();
  s->invalidate(BitmapScroller::NEWNUMBERS);
  s->render();
  EXPECT_EQ(log, (std::vector<std::string>{"Item 1 1 true", "Item 2 1 true"}));
  log.clear();
  s->setScrollY(60);
  s->render();
  EXPECT_TRUE(log.empty()) << "the flag lasts one render";
}

TEST(BitmapScroller, IndexingAndOffsets) {
  std::vector<std::string> log;
  auto items = stack({40, 60}, log);
  items[0]->setY(-20);
  auto s = scrollerOver(items);
  EXPECT_EQ(s->collectionRects()[0].y, 0) << "negative coordinates count as 0";
  EXPECT_EQ(s->totalHeight(), 100);
  EXPECT_EQ(s->totalWidth(), 200);
  s->setScrollY(12.4);
  EXPECT_EQ(s->scrollY(), 12);
  s->setScrollY(5000);
  EXPECT_EQ(s->scrollY(), 5000) << "no offset is refused";
  // An item that grew is measured anew when it is drawn.
  items[0]->setScaleY(1.5);
  s->setScrollY(0);
  s->render();
  EXPECT_EQ(s->collectionRects()[0].height, 60);
}

TEST(BitmapScroller, LookupFindsTheItemAtAPoint) {
  std::vector<std::string> log;
  auto s = scrollerOver(stack({40, 60, 30, 50, 45}, log));
  struct Case {
    Point p;
    int item;
  };
  const Case cases[] = {
      {{0, 0}, 0},    {{0, 39}, 0},   {{0, 40}, 1},    {{50, 150}, 3}, {{0, 224}, 4},
      {{0, 225}, -1}, {{197, 10}, 0}, {{198, 10}, -1},  // nudged 2 px right: the last 2 px belong to no item
      {{0, 101}, 2},  {{0, 41}, 1},                     // the last items found are tried first
  };
  for (const Case& c : cases) EXPECT_EQ(s->calculateCollectionStartIndex(c.p), c.item) << c.p.x << "," << c.p.y;
}

TEST(BitmapScrollerScene, TouchListInBlittingModeDragsAndTaps) {
  Scheduler::instance().reset();
  {
    Application app(640, 960);
    auto backdrop = make<Shape>();
    backdrop->beginFill(0x2B3F35);
    backdrop->drawRect(0, 0, 640, 960);
    backdrop->endFill();
    app.stage().addChild(backdrop);
    std::vector<std::string> log;
    std::vector<std::shared_ptr<DisplayObject>> items;
    for (int i = 0; i < 14; ++i)
      items.push_back(make<ColourItem>(480, 60, kColours[i % 6], "Item " + std::to_string(i + 1), log));
    auto list = make<ScrollBox>(items, 480, 600, -1, false, ScrollBox::Mode::Blitting);
    list->setPosition(80, 180);
    app.stage().addChild(list);
    app.renderNow();
    ASSERT_NE(list->blitting(), nullptr);
    EXPECT_EQ(list->getMaxScroll(), 14 * 60 - 600);
    // Each frame redraws the list's own area only.
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        Scheduler::instance().advance(Scheduler::kFrameMs);
        if (!app.renderIfDirty()) continue;
        PixelRect b = app.damage().bounds();
        EXPECT_TRUE(b.x >= 80 && b.y >= 180 && b.right() <= 560 && b.bottom() <= 780)
            << b.x << "," << b.y << " " << b.width << "x" << b.height;
      }
    };
    // Drag up by 150 px, slowly (no glide), and let go.
    app.pointerDown(300, 700);
    frames(1);
    for (int y = 700; y >= 550; y -= 10) {
      app.pointerMove(300, y);
      frames(1);
    }
    frames(10);
    app.pointerUp(300, 550);
    frames(60);
    EXPECT_NEAR(list->getTrueScroll(), 150, 20);
    EXPECT_TRUE(app.writePng((shotsDir() / "blitting-dragged.png").string()));
    // A tap on the view's top item clicks it; held 65 ms it shows its pressed look first.
    const double top = list->getTrueScroll();
    const int under = static_cast<int>((top + 30) / 60);  // the item under view y 30
    app.pointerDown(300, 180 + 30);
    frames(6);
    EXPECT_TRUE(app.writePng((shotsDir() / "blitting-pressed.png").string()));
    app.pointerUp(300, 180 + 30);
    frames(2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "clicked Item " + std::to_string(under + 1));
    // Pulled past the end, it springs back to the last item's foot.
    list->overrideScollY(400);
    frames(80);
    EXPECT_EQ(list->getTrueScroll(), list->getMaxScroll());
  }
  Scheduler::instance().reset();
}

}  // namespace
