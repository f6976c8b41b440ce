// The pooled scroller's geometry: which virtual rows it draws where, for offsets, pulls past
// either end, short content, large jumps and the merging of redraw requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scroller/BitmapScrollerAlternative.h"
#include "tests/support/TestScrollRow.h"

namespace {

constexpr double kRowH = 43;

struct Drawn {
  int number;
  double viewY;  // the row's top relative to the view's top
  bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* os) { *os << "{" << d.number << " at " << d.viewY << "}"; }

struct Scroller {
  std::shared_ptr<TestScrollRow::Log> log = std::make_shared<TestScrollRow::Log>();
  std::vector<std::shared_ptr<DisplayObject>> rows;
  std::shared_ptr<BitmapScrollerAlternative> s = make<BitmapScrollerAlternative>();

  Scroller(int poolSize, int virtualRows, double viewHeight) {
    rows = TestScrollRow::pool(poolSize, 400, kRowH, virtualRows, log);
    s->setWidth(400);
    s->setHeight(viewHeight);
    s->setBitmapCollection(rows, 0, 0, virtualRows, poolSize);
    s->render();
  }
  void scrollTo(double y) {
    s->setScrollY(y);
    s->render();
  }
  // The rows drawn, top to bottom.
  std::vector<Drawn> drawn() const {
    std::vector<Drawn> out;
    for (const auto& r : s->pool())
      if (r.clip->visible() && r.clip->parent())
        out.push_back({static_cast<TestScrollRow*>(r.row)->number(), r.clip->y() - s->scrollY()});
    std::sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) { return a.viewY < b.viewY; });
    return out;
  }
};

struct GeometryCase {
  const char* name;
  int pool, virtualRows;
  double view, offset;
  double expectedOffset;
  std::vector<Drawn> first;  // the first rows drawn (all of them when `count` is given)
  int count;                 // how many rows are drawn
  double via = 0;            // an offset set first (the pool follows the view to get there)
};

class ScrollerGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ScrollerGeometry, DrawsTheRowsOfTheView) {
  const GeometryCase& c = GetParam();
  Scroller sc(c.pool, c.virtualRows, c.view);
  if (c.via != 0) sc.scrollTo(c.via);
  sc.scrollTo(c.offset);
  EXPECT_EQ(sc.s->scrollY(), c.expectedOffset);
  auto drawn = sc.drawn();
  ASSERT_EQ(static_cast<int>(drawn.size()), c.count);
  for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(drawn[i], c.first[i]) << "row " << i;
  // Drawn rows follow each other without gaps, numbered in order.
  for (size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].number, drawn[i - 1].number + 1);
    EXPECT_EQ(drawn[i].viewY, drawn[i - 1].viewY + kRowH);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollerGeometry,
                         ::testing::Values(
                             // 10 rows (430 px) in 425 px: no more than 8 px taller than the view, so it never scrolls.
                             GeometryCase{"ShortContentDown", 20, 10, 425, 100, 0, {{1, 0}}, 10},
                             GeometryCase{"ShortContentPulled", 20, 10, 425, -30, 0, {{1, 0}}, 10},
                             // Pulled down by 50 px: row 1 is drawn 50 px below the view's top, nothing above it.
                             GeometryCase{"PulledDown", 24, 50, 470, -50, -50, {{1, 50}, {2, 93}}, 10},
                             // Pulled down by the whole view: nothing to draw.
                             GeometryCase{"PulledAway", 24, 50, 470, -470, -470, {}, 0},
                             // The view's top within the last 5 px of row 1: drawing starts with row 2.
                             GeometryCase{"TopInLastFivePixels", 24, 50, 470, 40, 40, {{2, 3}}, 11},
                             // 13 rows of 43 px in 565 px: all 13 drawn, the last 6 px stay empty.
                             GeometryCase{"ThirteenRowsInView", 26, 13, 565, 0, 0, {{1, 0}, {2, 43}}, 13},
                             // Half rows round upwards: -2.5 gives -2.
                             GeometryCase{"HalfRoundsUp", 24, 50, 470, -2.5, -2, {{1, 2}}, 11},
                             // The list end: the last row ends at the view's bottom.
                             GeometryCase{"Bottom", 33, 40, 565, 40 * kRowH - 565, 1155, {{27, -37}}, 14},
                             // Pushed past the end: rows stop at the last virtual row.
                             GeometryCase{"PastTheEnd", 33, 40, 565, 1300, 1300, {{31, -10}}, 10, 1155}),
                         [](const auto& info) { return std::string(info.param.name); });

// Following the view in small and large steps, both ways, the pool always covers the view with
// the right numbers, however far it rotated or jumped.
TEST(ScrollerGeometry, PoolFollowsTheViewInStepsOfAnySize) {
  for (double step : {7.0, 43.0, 61.0, 400.0}) {
    Scroller sc(33, 200, 565);
    auto check = [&](double off) {
      sc.scrollTo(off);
      auto drawn = sc.drawn();
      ASSERT_FALSE(drawn.empty()) << "step " << step << " at " << off;
      int firstNumber = static_cast<int>(std::floor((off + 5) / kRowH)) + 1;
      EXPECT_EQ(drawn.front().number, firstNumber) << "step " << step << " at " << off;
      EXPECT_EQ(drawn.front().viewY, (firstNumber - 1) * kRowH - off);
      EXPECT_EQ(drawn.back().number, std::min(200, static_cast<int>(std::ceil((off + 565) / kRowH))))
          << "step " << step << " at " << off;
    };
    const double end = 200 * kRowH - 565;
    for (double off = 0; off < end; off += step) check(off);
    for (double off = end; off > 0; off -= step) check(off);
  }
}

// 50 rows, a pool of 33 (buffer 16), 565 px: a jump from 0 to 860 moves the whole pool at once,
// and the next render needs no rotation.
TEST(ScrollerGeometry, LargeJumpMovesThePoolAtOnce) {
  Scroller sc(33, 50, 565);
  sc.s->setScrollY(860);
  EXPECT_EQ(sc.s->pool().front().clip->y(), 129);
  auto* top = sc.s->pool()[17].clip.get();
  sc.s->render();
  EXPECT_EQ(sc.s->pool()[17].clip.get(), top);
  EXPECT_EQ(sc.s->numberOf(17), 21);
  EXPECT_EQ(sc.drawn().front(), (Drawn{21, 0}));
}

// Lookups: the drawing's nudged lookup, and the exact one a finger uses.
TEST(ScrollerGeometry, LookupsAtContentPoints) {
  Scroller sc(33, 40, 565);
  auto numberAt = [&](double x, double y) {
    int c = sc.s->calculateCollectionStartIndex({x, y});
    return c < 0 ? c : sc.s->numberOf(c);
  };
  EXPECT_EQ(numberAt(0, 0), 1);
  EXPECT_EQ(numberAt(0, 37), 1);
  EXPECT_EQ(numberAt(0, 38), 2);  // the lower 5 px belong to the row below
  EXPECT_EQ(numberAt(395, 10), BitmapScrollerAlternative::kNoRow);
  EXPECT_EQ(numberAt(0, 40 * kRowH - 5), BitmapScrollerAlternative::kPastEnd);
  auto exact = [&](double x, double y) {
    int c = sc.s->rowAt({x, y});
    return c < 0 ? c : sc.s->numberOf(c);
  };
  EXPECT_EQ(exact(0, 42), 1);
  EXPECT_EQ(exact(399, 43), 2);
  EXPECT_EQ(exact(400, 43), BitmapScrollerAlternative::kNoRow);
  EXPECT_EQ(exact(10, -1), BitmapScrollerAlternative::kNoRow);
}

// Requests of different kinds before one render all count: a renumbering after a size change
// still makes every drawn row redraw what it shows.
TEST(ScrollerGeometry, RedrawRequestsMerge) {
  Scroller sc(33, 40, 565);
  std::vector<int> before;
  for (const auto& r : sc.s->pool()) before.push_back(static_cast<TestScrollRow*>(r.row)->redraws());
  sc.s->setHeight(500);
  sc.s->invalidate(BitmapScrollerAlternative::NEWNUMBERS);
  sc.s->render();
  int redrawn = 0;
  for (size_t i = 0; i < sc.s->pool().size(); ++i) {
    auto* row = static_cast<TestScrollRow*>(sc.s->pool()[i].row);
    if (row->visible()) {
      EXPECT_GT(row->redraws(), before[i]);
      ++redrawn;
    }
  }
  EXPECT_EQ(redrawn, 12);  // 500 px: rows 1 to 12
  sc.s->invalidate(BitmapScrollerAlternative::INVALID_VISUALS);
  sc.s->setScrollY(100);
  sc.s->render();
  EXPECT_EQ(sc.drawn().front(), (Drawn{3, -14}));
}

// Rows that are no IScrollRow are left out of the pool; an empty pool draws nothing.
TEST(ScrollerGeometry, PoolWithoutRowsDrawsNothing) {
  auto s = make<BitmapScrollerAlternative>();
  s->setWidth(100);
  s->setHeight(100);
  s->setBitmapCollection({make<Sprite>()}, 0, 0, 10, 1);
  s->render();
  s->setScrollY(50);
  s->render();
  EXPECT_TRUE(s->pool().empty());
  EXPECT_LT(s->calculateCollectionStartIndex({0, 0}), 0);
}

}  // namespace
