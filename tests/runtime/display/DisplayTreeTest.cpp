/*
 * Builds small scenes from boxes and checks the tree, its hit tests, the routing of pointer input
 * and the compositor. Most compositor cases draw a first frame, change a property, then call
 * renderIfDirty and look at what that frame made, damaged or painted. Renderer::stats() tells of
 * the latest drawn frame, so it has to be read before the next one. The raster store is shared by
 * every Application in the process, so the cases that measure its bytes clear it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/Application.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/RasterStore.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/Box.h"

TEST(DisplayTree, StageEventsAreSynchronousForTheWholeSubtree) {
  Application app(100, 100);
  auto parent = make<Sprite>(), child = make<Sprite>();
  parent->addChild(child);
  std::vector<std::string> log;
  parent->on(events::kAddedToStage, [&](Event&) { log.push_back("parent+"); });
  child->on(events::kAddedToStage, [&](Event&) {
    log.push_back("child+");
    // The child must already count as on stage when its listener runs, not only after the whole
    // subtree has been told.
    EXPECT_TRUE(child->onStage());
  });
  child->on(events::kRemovedFromStage, [&](Event&) { log.push_back("child-"); });
  app.stage().addChild(parent);
  // Read straight after addChild with no step between, so the events must have come within the
  // call, parent before child.
  EXPECT_EQ(log, (std::vector<std::string>{"parent+", "child+"}));
  app.stage().addChild(parent);  // re-adding only moves it
  EXPECT_EQ(log.size(), 2u);
  app.stage().removeChild(parent);
  EXPECT_EQ(log.back(), "child-");
  EXPECT_FALSE(child->onStage());
}

TEST(DisplayTree, ReAddMovesToTopAndNamesFindChildren) {
  auto c = make<Sprite>();
  auto a = box(0, 0, 1, 1, "a"), b = box(0, 0, 1, 1, "b");
  c->addChild(a);
  c->addChild(b);
  c->addChild(a);
  // The order was a, b; adding a again takes it out and puts it last, giving b, a and index 1
  // rather than a third entry.
  EXPECT_EQ(c->getChildIndex(a.get()), 1);
  EXPECT_EQ(c->getChildByName("b"), b);
  auto other = make<Sprite>();
  other->addChild(b);  // moving to another parent leaves the first
  EXPECT_EQ(c->numChildren(), 1);
  EXPECT_EQ(b->parent(), other.get());
  // Only a is left in c by now. Both calls must be refused without changing the count, since a
  // cycle would leave walks up or down the tree without an end.
  c->addChild(c);  // never its own child
  a->addChild(c);  // nor a child of its child
  EXPECT_EQ(c->numChildren(), 1);
}

TEST(DisplayTree, HitTestingIgnoresAlphaButHonoursVisibilityAndPointerFlags) {
  Application app(200, 200);
  auto bottom = box(0, 0, 100, 100, "bottom");
  auto top = box(50, 50, 100, 100, "top");
  app.stage().addChild(bottom);
  app.stage().addChild(top);
  // The point lies in both boxes, and the one added later wins.
  EXPECT_EQ(app.stage().hitTarget({60, 60}), top);
  top->setAlpha(0);
  EXPECT_EQ(app.stage().hitTarget({60, 60}), top) << "alpha 0 still catches taps";
  top->setVisible(false);
  EXPECT_EQ(app.stage().hitTarget({60, 60}), bottom);
  top->setVisible(true);
  top->setMouseEnabled(false);
  EXPECT_EQ(app.stage().hitTarget({60, 60}), bottom);
  // A container with mouseChildren off takes the hits of its children.
  auto group = make<Sprite>();
  auto inner = box(0, 0, 10, 10, "inner");
  group->addChild(inner);
  group->setPosition(150, 150);
  app.stage().addChild(group);
  // The group stands at (150, 150) and inner is 10 wide, so (155, 155) is its middle.
  EXPECT_EQ(app.stage().hitTarget({155, 155}), inner);
  group->setMouseChildren(false);
  EXPECT_EQ(app.stage().hitTarget({155, 155}), group);
  // This point is outside every box: bottom ends at x 100, top at 150 and inner at 160.
  auto none = app.stage().hitTarget({199, 10});
  EXPECT_EQ(none, nullptr) << (none ? none->name() : "");
}

TEST(PointerRouting, ClickNeedsDownAndUpOnTheSameTargetAndOverOutFollowTheHeldPointer) {
  Scheduler::instance().reset();
  Application app(200, 200);
  auto a = box(0, 0, 100, 100, "a"), b = box(100, 0, 100, 100, "b");
  app.stage().addChild(a);
  app.stage().addChild(b);
  std::vector<std::string> log;
  // The listeners copy the name and the event type, because the loop variables are gone by the
  // time the events arrive.
  for (auto& o : {a, b})
    for (const char* t :
         {events::kPointerDown, events::kPointerUp, events::kClick, events::kPointerOver, events::kPointerOut})
      o->on(t, [&log, name = o->name(), t](Event&) { log.push_back(name + ":" + t); });
  int stageUps = 0;
  app.stage().on(events::kPointerUp, [&](Event&) { ++stageUps; });
  app.pointerMove(50, 50);  // not held: nothing
  EXPECT_TRUE(log.empty());
  app.pointerDown(50, 50);
  app.pointerUp(50, 50);
  // The over and out events frame the press: over comes just before down, and out follows the
  // click once the pointer is no longer held.
  EXPECT_EQ(log,
            (std::vector<std::string>{"a:pointerOver", "a:pointerDown", "a:pointerUp", "a:click", "a:pointerOut"}));
  log.clear();
  app.pointerDown(50, 50);
  app.pointerMove(150, 50);
  app.pointerUp(150, 50);
  // The drag leaves a before it enters b, and the release goes to b. No click follows, as the
  // press was on a.
  EXPECT_EQ(log, (std::vector<std::string>{"a:pointerOver", "a:pointerDown", "a:pointerOut", "b:pointerOver",
                                           "b:pointerUp", "b:pointerOut"}));
  // One release ended on a and one on b, and the stage heard both.
  EXPECT_EQ(stageUps, 2);
}

TEST(Compositor, DrawsNothingWhenNothingChangedAndReusesRasters) {
  Application app(320, 200);
  auto a = box(10, 10, 50, 50);
  a->setScale(1.5);
  app.stage().addChild(a);
  EXPECT_TRUE(app.renderIfDirty());
  EXPECT_EQ(Renderer::stats().rastersMade, 1);
  EXPECT_FALSE(app.renderIfDirty()) << "an idle frame draws nothing";
  a->setX(30);  // a move by whole pixels keeps the raster
  EXPECT_TRUE(app.renderIfDirty());
  // The count starts again with each drawn frame, so 0 means that this frame reused the raster
  // from the first one.
  EXPECT_EQ(Renderer::stats().rastersMade, 0);
  a->setScale(2);  // a new scale makes a new raster at that scale
  EXPECT_TRUE(app.renderIfDirty());
  EXPECT_EQ(Renderer::stats().rastersMade, 1);
}

TEST(Compositor, RedrawingOnlyTheDamageGivesTheSameFrameAsAFullDraw) {
  Application app(200, 150);
  auto a = box(10, 10, 40, 40), b = box(100, 50, 30, 30);
  app.stage().addChild(a);
  app.stage().addChild(b);
  app.renderNow();
  a->setPosition(60, 70);  // moves over b
  b->setAlpha(0.5);
  app.stage().addChild(a);  // and changes order
  ASSERT_TRUE(app.renderIfDirty());
  EXPECT_LT(Renderer::stats().damage.width * Renderer::stats().damage.height, 200.0 * 150);
  cairo_surface_t* partial = app.frame();
  // The frame is drawn again below, so the partly redrawn result is copied first to have something
  // to compare with.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 150);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, partial, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  app.renderNow();
  // Cairo may hold back drawing, so a surface has to be flushed before its bytes are read
  // directly.
  cairo_surface_flush(copy);
  // One stride serves both images, which holds only while the frame has the copy's width and pixel
  // size.
  int stride = cairo_image_surface_get_stride(copy);
  EXPECT_EQ(0,
            std::memcmp(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(app.frame()), stride * 150));
  cairo_surface_destroy(copy);
  a->setVisible(true);  // no visible change: nothing drawn
  EXPECT_FALSE(app.renderIfDirty());
}

TEST(Compositor, AlphaTintMaskAndBlur) {
  auto root = make<Sprite>();
  auto sq = box(0, 0, 20, 20);
  root->addChild(sq);
  BitmapData bd(40, 40, true, 0);
  bd.draw(*root);
  // Pixels read as alpha, red, green, blue from the top byte down: the box is opaque red, and (30,
  // 30) lies past its 20 px and keeps the transparent 0 of the bitmap.
  EXPECT_EQ(bd.getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(bd.getPixel32(30, 30), 0u);

  sq->setColorTransform(ColorTransform::tint(0x0000FF));
  BitmapData tinted(40, 40, true, 0);
  tinted.draw(*root);
  // The tint replaces the red entirely instead of mixing with it, and the alpha stays full.
  EXPECT_EQ(tinted.getPixel32(5, 5), 0xFF0000FFu);

  sq->setColorTransform(std::nullopt);
  sq->setAlpha(0.5);
  BitmapData half(40, 40, true, 0);
  half.draw(*root);
  // Half of 255 is 127.5, so the tolerance of 2 admits rounding either way.
  EXPECT_NEAR(static_cast<int>(half.getPixel32(5, 5) >> 24), 128, 2);

  sq->setAlpha(1);
  // The mask is narrower than the square: x 5 is inside both, while x 15 is inside the square but
  // past the mask's 10 px.
  auto m = box(0, 0, 10, 40);
  root->addChild(m);
  sq->setMask(m);
  BitmapData masked(40, 40, true, 0);
  masked.draw(*root);
  EXPECT_EQ(masked.getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(masked.getPixel32(15, 5), 0u) << "outside the mask";
  sq->setMask(nullptr);

  // The square's right edge is at x 20, so pixel 22 gains some alpha and pixel 19 loses some. The
  // former mask is still a child of root, but its 10 px do not reach either of them.
  sq->setFilters({BlurFilter{8, 8, 2}});
  BitmapData blurred(40, 40, true, 0);
  blurred.draw(*root);
  EXPECT_GT(blurred.getPixel32(22, 10) >> 24, 0u) << "the blur spreads past the edge";
  EXPECT_LT(blurred.getPixel32(19, 10) >> 24, 255u);
}

// A clip rectangle limits drawing, hits and the damaged area to itself, and moves with its object.
TEST(Compositor, ClipRectLimitsDrawingHitsAndDamage) {
  Application app(200, 200);
  auto view = make<Sprite>();
  view->setPosition(20, 30);
  // The rectangle is in the view's own coordinates. With the view at (20, 30) it covers x 20 to
  // 120 and y 30 to 80 on the stage; the content is 150 each way, so it would show beyond both
  // edges without the clip.
  view->setClipRect(Rect{0, 0, 100, 50});
  auto content = box(0, 0, 150, 150);
  view->addChild(content);
  app.stage().addChild(view);
  app.renderNow();
  // Reads one pixel as a 32-bit value, four bytes each, from the frame as it is at the time of the
  // call.
  auto pixel = [&](int x, int y) {
    cairo_surface_flush(app.frame());
    auto* data = cairo_image_surface_get_data(app.frame());
    return *reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(app.frame()) + x * 4);
  };
  EXPECT_EQ(pixel(25, 35), 0xFFFF0000u);
  EXPECT_EQ(pixel(25, 85), 0xFF000000u) << "below the clip";
  EXPECT_EQ(pixel(125, 35), 0xFF000000u) << "right of the clip";
  EXPECT_EQ(app.stage().hitTarget({25, 35}), content);
  EXPECT_EQ(app.stage().hitTarget({25, 85}), nullptr);
  content->setY(-40);  // the content moves under the clip: only the clip's area is redrawn
  ASSERT_TRUE(app.renderIfDirty());
  // The content fills the clip before and after the move, so the damage is the clip's own area on
  // the stage, not the 150 px box.
  PixelRect d = app.damage().bounds();
  EXPECT_EQ(d.x, 20);
  EXPECT_EQ(d.y, 30);
  EXPECT_EQ(d.width, 100);
  EXPECT_EQ(d.height, 50);
}

namespace {
// An 800×500 picture of smoothed curves and slanted lines that cross any cut through it, shared by
// its instances as artwork is (or not).
class Rings : public DisplayObject {
 public:
  // A null picture makes sharedPicture() return null, which is how the same class serves as a leaf
  // with a picture of its own.
  explicit Rings(std::shared_ptr<const int> picture) : picture_(std::move(picture)) {}
  Rect contentBounds() const override { return {0, 0, 800, 500}; }
  std::shared_ptr<const void> sharedPicture() const override { return picture_; }
  void drawContent(cairo_t* cr) const override {
    cairo_set_source_rgba(cr, 0.9, 0.8, 0.3, 0.7);
    for (int i = 0; i < 9; ++i) {
      // Radii run from 20 to 230.4, so even the widest stroke stays inside the 500 px height. The
      // angle is just over a full turn, which closes each ring.
      cairo_arc(cr, 400, 250, 20 + i * 26.3, 0, 6.2832);
      cairo_set_line_width(cr, 2.5 + i * 0.7);
      cairo_stroke(cr);
    }
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.9, 0.8);
    for (int i = 0; i < 12; ++i) {
      // Tops move right by 67.7 while bottoms move left by 49.1, so the lines slant by different
      // amounts and cross each other.
      cairo_move_to(cr, i * 67.7, 0);
      cairo_line_to(cr, 800 - i * 49.1, 500);
      cairo_set_line_width(cr, 1.3 + i * 0.4);
      cairo_stroke(cr);
    }
  }

 private:
  std::shared_ptr<const int> picture_;
};

// Copies a rectangle of the frame without the rest of each row, so areas of frames with different
// widths can be compared byte by byte. The rectangle must lie inside the frame; 200×150 gives
// 120000 bytes.
std::vector<unsigned char> frameRows(cairo_surface_t* f, int x, int y, int w, int h) {
  cairo_surface_flush(f);
  const auto* data = cairo_image_surface_get_data(f);
  const int stride = cairo_image_surface_get_stride(f);
  std::vector<unsigned char> out;
  for (int row = y; row < y + h; ++row)
    out.insert(out.end(), data + row * stride + x * 4, data + row * stride + (x + w) * 4);
  return out;
}

// Cairo smooths a row that a cut crosses a stroke in with finer steps, so a part of a picture can
// differ from the whole by a few levels there.
constexpr int kCutRounding = 4;
// Compares colour channels one by one. Two bytes differ by 255 at most, so 256 for unequal sizes
// fails every tolerance.
int largestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return 256;
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
  return most;
}
}  // namespace

// A leaf larger than the stage is drawn only as far as the stage shows it, widened to the area
// grid, looking as the whole picture does; moving it to show more makes that part, and every
// frame matches a full redraw.
TEST(Compositor, ALeafIsDrawnOnlyAsFarAsTheStageShowsIt) {
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared picture" : "own picture");
    RasterStore::instance().clear();
    auto picture = shared ? std::make_shared<const int>(1) : nullptr;
    Application whole(800, 500);  // shows all of it
    whole.stage().addChild(make<Rings>(picture));
    whole.renderNow();
    const std::size_t wholeBytes = Renderer::rasterStats().bytes;

    // Drops the large raster, so that the bytes below are those of the small stage alone and the
    // shared picture cannot simply be reused. The finished frame of whole stays as the reference.
    RasterStore::instance().clear();
    Application app(200, 150);
    auto rings = make<Rings>(picture);
    rings->setPosition(-170, -90);
    app.stage().addChild(rings);
    app.renderNow();
    // The stage shows x 170 to 370 and y 90 to 240 of the picture. Widened to multiples of 64 that
    // is 128 to 384 and 64 to 256, hence 256×192 at four bytes a pixel.
    EXPECT_EQ(Renderer::rasterStats().bytes, 256u * 192 * 4) << "the shown 200×150 widened to the 64 px grid";
    EXPECT_LT(Renderer::rasterStats().bytes, wholeBytes / 4);
    EXPECT_LE(largestDifference(frameRows(app.frame(), 0, 0, 200, 150), frameRows(whole.frame(), 170, 90, 200, 150)),
              kCutRounding);

    // The first move stays within the part already made (175 to 375, 93 to 243), the second shows
    // an area to its upper left, and the third reaches the picture's bottom right corner.
    for (Point at : {Point{-175, -93}, Point{-20, -10}, Point{-600, -350}}) {
      rings->setPosition(at.x, at.y);
      ASSERT_TRUE(app.renderIfDirty());
      const auto partial = frameRows(app.frame(), 0, 0, 200, 150);
      EXPECT_LE(largestDifference(partial, frameRows(whole.frame(), -at.x, -at.y, 200, 150)), kCutRounding)
          << at.x << "," << at.y;
      app.renderNow();
      // No tolerance here: a partial and a full redraw of the same position must agree to the
      // byte.
      EXPECT_EQ(partial, frameRows(app.frame(), 0, 0, 200, 150)) << "a full redraw, " << at.x << "," << at.y;
    }
  }
}

// A small leaf is made whole however little of it shows, so it keeps its raster as it moves.
TEST(Compositor, ASmallLeafPartlyShownIsMadeWhole) {
  RasterStore::instance().clear();
  Application app(200, 150);
  // Only a corner of 50×50 px is on the stage. Made whole the box takes at least 360000 bytes,
  // where the corner alone would take 10000.
  auto small = box(-250, -250, 300, 300);
  app.stage().addChild(small);
  app.renderNow();
  EXPECT_GE(Renderer::rasterStats().bytes, 300u * 300 * 4);
  small->setPosition(-100, -100);
  ASSERT_TRUE(app.renderIfDirty());
  EXPECT_EQ(Renderer::stats().rastersMade, 0);
}
