// One frame of the touch list gliding at 1080×1920: the list fills the screen below a header,
// 400 virtual rows on a pool of 52 (pooled), or 52 items copied into one bitmap (blitting), and
// each frame moves it and draws what changed. The counters give the damaged box, which must stay
// within the list's area. And the blitting scroller's lookup of the item at a point among 2,000.
#include <benchmark/benchmark.h>

#include "highscore/ScrollBox.h"
#include "runtime/Application.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Scheduler.h"

namespace {

constexpr double kTop = 160, kViewH = 1600, kRowH = 72;

// A list row as the dialogs draw theirs: a bar and a line of text, made again on a new number.
class BenchRow : public Sprite, public IScrollRow {
 public:
  BenchRow() {
    text::TextFormat f;
    f.size = 34;
    label_->setTextFormat(f);
    label_->setPosition(24, 14);
    label_->setWidth(700);
    label_->setHeight(50);
    addChild(bar_);
    addChild(label_);
  }
  void setNewNumber(int no, bool invalid) override {
    if (no == number_ && !invalid) return;
    number_ = no;
    bar_->clear();
    bar_->beginFill(no % 2 ? 0xF4F1E8 : 0xE4DFD0);
    bar_->drawRect(0, 0, 1080, kRowH);
    bar_->endFill();
    label_->setText(text::fromUtf8("Entry " + std::to_string(no)));
  }
  void pressed() override {}
  void unpressed() override {}
  void clicked() override {}

 private:
  std::shared_ptr<Shape> bar_ = make<Shape>();
  std::shared_ptr<TextField> label_ = make<TextField>();
  int number_ = 0;
};

struct GlidingList {
  Application app{1080, 1920};
  std::shared_ptr<ScrollBox> list;

  ScrollBox::Mode mode;
  double flingFrom;

  explicit GlidingList(ScrollBox::Mode m = ScrollBox::Mode::Pooled)
      : mode(m), flingFrom(m == ScrollBox::Mode::Pooled ? 8000 : 0) {
    Scheduler::instance().reset();
    auto backdrop = make<Shape>();
    backdrop->beginFill(0x2B3F35);
    backdrop->drawRect(0, 0, 1080, 1920);
    backdrop->endFill();
    app.stage().addChild(backdrop);
    std::vector<std::shared_ptr<DisplayObject>> rows;
    for (int i = 0; i < 52; ++i) {
      auto row = make<BenchRow>();
      row->setNewNumber(i + 1, true);  // its size before the list measures it
      rows.push_back(row);
    }
    list = make<ScrollBox>(rows, 1080, kViewH, 400, false, mode);
    list->setY(kTop);
    app.stage().addChild(list);
    app.renderNow();
  }
  void frame() {
    Scheduler::instance().advance(Scheduler::kFrameMs);
    app.renderIfDirty();
  }
  // A flick upwards at 60 px a frame from the middle of the list.
  void fling() {
    list->overrideScollY(flingFrom);
    app.pointerDown(540, 1500);
    for (int y = 1500; y > 700; y -= 60) {
      app.pointerMove(540, y);
      frame();
    }
    app.pointerUp(540, 700);
  }
};

void BM_ScrollBoxGlideFrame(benchmark::State& state) {
  GlidingList g(state.range(0) ? ScrollBox::Mode::Blitting : ScrollBox::Mode::Pooled);
  g.fling();
  PixelRect damage;
  for (auto _ : state) {
    if (std::fabs(g.list->speed()) < 8) {
      state.PauseTiming();
      g.fling();
      state.ResumeTiming();
    }
    g.frame();
    PixelRect b = g.app.damage().bounds();
    if (!b.empty() && (b.y < kTop || b.bottom() > kTop + kViewH)) state.SkipWithError("redrew outside the list");
    damage = b;
  }
  state.counters["damage_y"] = damage.y;
  state.counters["damage_h"] = damage.height;
  state.counters["damage_w"] = damage.width;
  Scheduler::instance().reset();
}
BENCHMARK(BM_ScrollBoxGlideFrame)->ArgName("blitting")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Looking up the item under points all down a column of 2,000 items, in order and at random: the
// band entries and the last two items found spare the scan from the first item.
void BM_BitmapScrollerLookup(benchmark::State& state) {
  std::vector<std::shared_ptr<DisplayObject>> items;
  for (int i = 0; i < 2000; ++i) {
    auto row = make<BenchRow>();
    row->setNewNumber(i + 1, true);
    row->setY(i * kRowH);
    items.push_back(row);
  }
  auto s = make<BitmapScroller>();
  s->setWidth(1080);
  s->setHeight(kViewH);
  s->setBitmapCollection(items, 0, 0);
  const std::uint32_t total = 2000 * static_cast<std::uint32_t>(kRowH);
  std::uint32_t seed = 7, step = 0;
  int found = 0;
  for (auto _ : state) {
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t y = state.range(0) ? (seed >> 8) % total : (step += 7) % total;
    found += s->calculateCollectionStartIndex({100, double(y)}) >= 0;
  }
  if (found != static_cast<int>(state.iterations())) state.SkipWithError("a point found no item");
}
BENCHMARK(BM_BitmapScrollerLookup)->ArgName("random")->Arg(0)->Arg(1);

}  // namespace
