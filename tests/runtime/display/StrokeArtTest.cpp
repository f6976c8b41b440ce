#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/Application.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StrokeArt.h"

namespace {

// The real gallows, under a parent scaled and placed off the pixel grid as on a large screen.
struct Gallows {
  Application app{600, 720};
  std::shared_ptr<Sprite> root = make<Sprite>();
  std::shared_ptr<Clip> clip, reference;
  std::shared_ptr<StrokeArt> figure, fresh;

  std::string symbol;

  explicit Gallows(std::string name) : symbol(std::move(name)) {
    ArtLibrary::instance().setDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets/art");
    clip = ArtLibrary::instance().make(symbol);
    figure = clip->child<StrokeArt>("figure");
    reference = ArtLibrary::instance().make(symbol);
    fresh = reference->child<StrokeArt>("figure");
    root->setScale(1080.0 / 640);
    root->setPosition(7.3, 11.6);
    root->addChild(clip);
    app.stage().addChild(root);
  }
  ~Gallows() { ArtLibrary::instance().setDir(""); }

  // Pixels of the drawn frame that differ from the same point drawn from scratch.
  int differingPixels() {
    // A new figure each time: nothing kept from earlier points.
    int at = reference->getChildIndex(fresh.get());
    reference->removeChild(fresh.get());
    fresh = make<StrokeArt>(figure->steps());
    fresh->setProgress(figure->fullSteps(), figure->fraction());
    reference->addChildAt(fresh, at);
    cairo::SurfacePtr whole = cairo::makeImage(600, 720);
    {
      cairo::ContextPtr cr = cairo::makeContext(whole.get());
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
      cairo_paint(cr.get());
      Renderer::renderSubtree(cr.get(), *reference, clip->concatenatedMatrix(), nullptr);
    }
    cairo_surface_flush(whole.get());
    cairo_surface_t* drawn = app.frame();
    int stride = cairo_image_surface_get_stride(drawn), differing = 0;
    const unsigned char *a = cairo_image_surface_get_data(drawn), *b = cairo_image_surface_get_data(whole.get());
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 600 * 4; ++x) differing += a[y * stride + x] != b[y * stride + x];
    return differing;
  }
};

}  // namespace

// Each frame redraws only the part of the figure's raster that the new bit of line touches, and
// presents only that part; the frames must come out exactly as if drawn whole every time.
TEST(StrokeArt, DrawingOnOnlyThePartThatChangedGivesTheWholeDrawingExactly) {
  for (const char* symbol : {"GallowsChalk", "GallowsPaper"}) {
    SCOPED_TRACE(symbol);
    Gallows g(symbol);
    ASSERT_TRUE(g.figure && g.fresh);
    g.app.renderNow();
    const Rect whole = g.figure->concatenatedMatrix().mapRect(g.figure->contentBounds());
    int updated = 0, frames = 0;
    double damaged = 0;
    for (int step = 0; step < g.figure->stepCount(); ++step) {
      // The first steps frame by frame as the game draws them, the later ones in larger jumps.
      const int parts = step < 2 ? 60 : 6;
      for (int f = 1; f <= parts; ++f, ++frames) {
        g.figure->setProgress(step, double(f) / parts);
        ASSERT_TRUE(g.app.renderIfDirty());
        updated += Renderer::stats().rastersUpdated;
        EXPECT_EQ(Renderer::stats().rastersMade, 0);
        damaged += Renderer::stats().damage.width * Renderer::stats().damage.height;
        ASSERT_EQ(g.differingPixels(), 0) << "step " << step << " frame " << f;
      }
      if (step == 1) {
        EXPECT_LT(damaged / frames, whole.width * whole.height / 20) << "what a frame presents";
      }
    }
    EXPECT_EQ(updated, frames);

    // Back to the bare gallows, then straight to the end, then several points between two frames.
    for (auto [full, fraction] : std::vector<std::pair<int, double>>{{0, 0}, {12, 0}, {4, 0.5}}) {
      g.figure->setProgress(full, fraction);
      ASSERT_TRUE(g.app.renderIfDirty());
      ASSERT_EQ(g.differingPixels(), 0) << full << " " << fraction;
    }
    for (int i = 1; i <= 5; ++i) g.figure->setProgress(5, i / 10.0);
    ASSERT_TRUE(g.app.renderIfDirty());
    EXPECT_EQ(Renderer::stats().rastersUpdated, 1);
    ASSERT_EQ(g.differingPixels(), 0);
    // Past the points the figure remembers, it is drawn whole again.
    for (int i = 1; i <= 40; ++i) g.figure->setProgress(6, i / 40.0);
    ASSERT_TRUE(g.app.renderIfDirty());
    EXPECT_EQ(Renderer::stats().rastersMade, 1);
    ASSERT_EQ(g.differingPixels(), 0);
  }
}
