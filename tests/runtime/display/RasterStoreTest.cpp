#include "runtime/display/RasterStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/Application.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace {

// A leaf that shows one picture shared with its siblings, as instances of artwork do.
class SharedDisc : public DisplayObject {
 public:
  explicit SharedDisc(std::shared_ptr<const int> picture) : picture_(std::move(picture)) {}
  Rect contentBounds() const override { return {0, 0, 20, 20}; }
  std::shared_ptr<const void> sharedPicture() const override { return picture_; }
  void drawContent(cairo_t* cr) const override {
    cairo_set_source_rgba(cr, 0.2, 0.5, 0.9, 0.8);
    cairo_arc(cr, 10, 10, 9, 0, 6.2832);
    cairo_fill(cr);
  }

 private:
  std::shared_ptr<const int> picture_;
};

// A 100×150 design: a backdrop, a few shapes and shared discs; scaled to fill the stage.
std::shared_ptr<Sprite> scene(const std::shared_ptr<const int>& picture) {
  auto root = make<Sprite>();
  auto back = make<Shape>();
  back->beginFill(0x336633);
  back->drawRect(0, 0, 100, 150);
  root->addChild(back);
  for (int i = 0; i < 4; ++i) {
    auto s = make<Shape>();
    s->beginFill(0x884400 + i * 0x10);
    s->drawRect(0, 0, 30 + i * 5, 12);
    s->setPosition(5 + i * 10, 20 + i * 30);
    root->addChild(s);
    auto d = make<SharedDisc>(picture);
    d->setPosition(60, 10 + i * 35);
    root->addChild(d);
  }
  return root;
}

std::vector<unsigned char> pixels(Application& app) {
  app.renderNow();
  cairo_surface_t* f = app.frame();
  const auto* data = cairo_image_surface_get_data(f);
  return {data, data + cairo_image_surface_get_stride(f) * cairo_image_surface_get_height(f)};
}

void fit(Application& app, Sprite& root, int w, int h) {
  app.resize(w, h);
  root.setScaleX(w / 100.0);
  root.setScaleY(h / 150.0);
}

}  // namespace

TEST(RasterStore, ManyStageSizesStayWithinTheBudgetAndDropWhatTheOldSizeMade) {
  RasterStore::instance().clear();
  auto picture = std::make_shared<const int>(1);
  Application app(200, 300);
  auto root = scene(picture);
  fit(app, *root, 200, 300);
  app.stage().addChild(root);
  const auto first = pixels(app);
  const std::size_t oneSize = Renderer::rasterStats().bytes;
  ASSERT_GT(oneSize, 0u);
  for (int i = 1; i <= 60; ++i) {
    fit(app, *root, 200 + i * 7, 300 + i * 11);
    app.renderNow();
    auto st = Renderer::rasterStats();
    EXPECT_LE(st.bytes, st.budget) << "size " << i;
    // Only what this size shows is kept: about one scene's worth, never the sizes before it.
    EXPECT_LE(st.count, 9u) << "size " << i;
  }
  fit(app, *root, 200, 300);
  EXPECT_EQ(pixels(app), first);
  EXPECT_EQ(Renderer::rasterStats().bytes, oneSize);
}

TEST(RasterStore, EvictedRastersAreMadeAgainAlike) {
  RasterStore::instance().clear();
  auto picture = std::make_shared<const int>(2);
  Application app(240, 360);
  auto root = scene(picture);
  fit(app, *root, 240, 360);
  app.stage().addChild(root);
  const auto whole = pixels(app);
  // A budget that holds one raster: every pass makes nearly every raster again.
  RasterStore::instance().setBudget(1);
  const auto evictions = Renderer::rasterStats().evictions;
  EXPECT_EQ(Renderer::rasterStats().count, 0u);
  EXPECT_EQ(pixels(app), whole);
  EXPECT_EQ(pixels(app), whole);
  EXPECT_GT(Renderer::rasterStats().evictions, evictions);
  EXPECT_EQ(Renderer::rasterStats().count, 1u);
  RasterStore::instance().setBudget(RasterStore::budgetFor(240, 360));
}

TEST(RasterStore, LeastRecentlyUsedGoesFirstAndHoldersLetGo) {
  RasterStore store;
  auto add = [&] { return store.adopt(cairo::makeImage(10, 10), 0, 0); };  // 400 bytes each
  store.setBudget(1000);
  std::weak_ptr<RasterStore::Raster> a = add(), b = add();
  store.use(*a.lock());
  std::weak_ptr<RasterStore::Raster> c = add();  // over the budget: b was used least recently
  EXPECT_FALSE(a.expired());
  EXPECT_TRUE(b.expired());
  EXPECT_FALSE(c.expired());
  EXPECT_EQ(store.bytes(), 800u);
  store.release(a);
  EXPECT_TRUE(a.expired());
  EXPECT_EQ(store.bytes(), 400u);
  // A pass that used nothing but a new raster drops the rest.
  const auto pass = store.beginPass();
  std::weak_ptr<RasterStore::Raster> d = add();
  store.dropUnusedSince(pass);
  EXPECT_TRUE(c.expired());
  EXPECT_FALSE(d.expired());
  EXPECT_EQ(RasterStore::budgetFor(1080, 1920), RasterStore::kReferenceBudget);
  EXPECT_EQ(RasterStore::budgetFor(2160, 3840), 4 * RasterStore::kReferenceBudget);
  EXPECT_EQ(RasterStore::budgetFor(10, 10), RasterStore::kMinimumBudget);
}
