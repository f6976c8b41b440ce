#include "game/settings/selectionwindow2_112.h"

#include <algorithm>
#include <cmath>

#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Bitmap.h"

namespace {
// One slice drawn at a scale, with where its raster's corner lies in the slice's own units.
struct SliceRaster {
  std::shared_ptr<BitmapData> data;
  Point origin;
};
struct Rasters {
  double scale = 0;
  SliceRaster top, mid, bot;
};
Rasters& rasters() {
  static Rasters r;
  return r;
}

SliceRaster rasterOf(const DisplayObject& slice, double scale) {
  Rect b = slice.localBounds();
  const int w = std::max(1, static_cast<int>(std::ceil(b.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(b.height * scale)));
  auto data = std::make_shared<BitmapData>(w, h, true, 0);
  // Drawn without its own place and stretch: only its picture.
  data->draw(slice, Matrix::scaling(scale, scale) * Matrix::translation(-b.x, -b.y), nullptr, true, "best");
  return {data, {b.x, b.y}};
}
}  // namespace

void selectionwindow2_112::registerArt() {
  static bool done = false;
  if (done) return;
  done = true;
  ArtLibrary::instance().registerClass("selectionwindow2_112", [] { return make<selectionwindow2_112>(); });
}

void selectionwindow2_112::releaseRasters() { rasters() = Rasters{}; }

void selectionwindow2_112::fitHeight(double h) {
  auto top = getChildByName("top_mc");
  auto mid = getChildByName("mid_mc");
  auto bot = getChildByName("bot_mc");
  if (!top || !mid || !bot) {
    // Artwork without slices: scaled as a whole.
    Rect b = localBounds();
    if (b.height > 0) setScaleY(h / b.height);
    height_ = h;
    return;
  }
  // The slices' design heights come from where the artwork places them, read before the first
  // fitting moves them.
  if (midH_ < 0) {
    topH_ = mid->y() - top->y();
    midH_ = bot->y() - mid->y();
    botH_ = std::max(0.0, bot->localBounds().bottom());
  }
  // A window lower than its two ends lets the foot overlap the top.
  height_ = std::max(h, 0.0);
  const double stretch = midH_ > 0 ? (height_ - topH_ - botH_) / midH_ : 0;
  mid->setVisible(stretch > 0);
  if (stretch > 0) mid->setScaleY(stretch);
  bot->setY(top->y() + height_ - botH_);
}

void selectionwindow2_112::drawInto(BitmapData& into, double scale, Point at) {
  auto top = getChildByName("top_mc");
  auto mid = getChildByName("mid_mc");
  auto bot = getChildByName("bot_mc");
  if (!top || !mid || !bot) {
    into.draw(*this, Matrix::translation(at.x, at.y) * Matrix::scaling(scale, scale), nullptr, true, "best");
    return;
  }
  Rasters& r = rasters();
  if (r.scale != scale || !r.top.data) {
    r.scale = scale;
    r.top = rasterOf(*top, scale);
    r.mid = rasterOf(*mid, scale);
    r.bot = rasterOf(*bot, scale);
  }
  // Each slice's raster at the slice's place; the middle one stretched to its height.
  auto place = [&](const SliceRaster& s, const DisplayObject& slice) {
    if (!slice.visible()) return;
    auto picture = make<Bitmap>(s.data, true);
    Matrix m = Matrix::translation(at.x, at.y) * Matrix::scaling(scale, scale) *
               Matrix::translation(slice.x(), slice.y()) * Matrix::scaling(slice.scaleX(), slice.scaleY()) *
               Matrix::translation(s.origin.x, s.origin.y) * Matrix::scaling(1 / scale, 1 / scale);
    into.draw(*picture, m, nullptr, true, "best");
  };
  place(r.mid, *mid);
  place(r.top, *top);
  place(r.bot, *bot);
}
