#include "runtime/display/LeafRasters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "runtime/display/CairoHandles.h"
#include "runtime/display/ImageFilters.h"
#include "runtime/display/Renderer.h"

namespace {

// Rasters of shared pictures, by picture, scale and colour transform. The store owns the rasters;
// an entry whose raster went, or whose picture died, is dropped at the end of a pass.
struct SharedRaster {
  std::weak_ptr<const void> picture;
  std::weak_ptr<RasterStore::Raster> raster;
};
struct SharedKey {
  const void* picture;
  double sx, sy;
  Rect area;
  ColorTransform ct;
  bool operator<(const SharedKey& o) const {
    if (picture != o.picture) return picture < o.picture;
    if (sx != o.sx) return sx < o.sx;
    if (sy != o.sy) return sy < o.sy;
    const double p[] = {area.x, area.y, area.width, area.height};
    const double q[] = {o.area.x, o.area.y, o.area.width, o.area.height};
    if (!std::equal(std::begin(p), std::end(p), std::begin(q)))
      return std::lexicographical_compare(std::begin(p), std::end(p), std::begin(q), std::end(q));
    const double a[] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                        ct.redOffset,     ct.greenOffset,     ct.blueOffset,     ct.alphaOffset};
    const double b[] = {o.ct.redMultiplier, o.ct.greenMultiplier, o.ct.blueMultiplier, o.ct.alphaMultiplier,
                        o.ct.redOffset,     o.ct.greenOffset,     o.ct.blueOffset,     o.ct.alphaOffset};
    return std::lexicographical_compare(std::begin(a), std::end(a), std::begin(b), std::end(b));
  }
};
std::map<SharedKey, SharedRaster>& sharedRasters() {
  static std::map<SharedKey, SharedRaster> m;
  return m;
}

// Drops the entries whose raster the store let go, and lets go the rasters of dead pictures.
void sweepShared() {
  auto& shared = sharedRasters();
  for (auto it = shared.begin(); it != shared.end();) {
    if (it->second.raster.expired() || it->second.picture.expired()) {
      RasterStore::instance().release(it->second.raster);
      it = shared.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws the area of a leaf's content into a new raster at a scale, handed to the store; null when
// it would be empty or huge.
std::shared_ptr<RasterStore::Raster> makeRaster(const DisplayObject& o, const Rect& area, double sx, double sy,
                                                const ColorTransform& c) {
  const double x0 = area.x, y0 = area.y;
  const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  cairo::SurfacePtr s = cairo::makeImage(w, h);
  {
    cairo::ContextPtr rc = cairo::makeContext(s.get());
    cairo_translate(rc.get(), -x0, -y0);
    cairo_scale(rc.get(), sx, sy);
    o.drawContent(rc.get());
  }
  cairo_surface_flush(s.get());
  if (!c.identity()) imagefilters::applyColorTransform(s.get(), c);
  ++Renderer::stats().rastersMade;
  return RasterStore::instance().adopt(std::move(s), x0, y0);
}

// Brings a leaf's raster, made when its content key was `since`, up to date by drawing again
// only the part the leaf says changed; false when it cannot tell.
bool updateRaster(const DisplayObject& o, RasterStore::Raster& r, double sx, double sy, std::uint64_t since) {
  std::optional<Rect> local = o.contentChangeSince(since);
  if (!local) return false;
  if (local->empty()) return true;
  cairo_surface_t* s = r.surface.get();
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The changed part in raster pixels, with one to spare for the smoothed edges.
  const int x0 = std::max(0, static_cast<int>(std::floor(local->x * sx - r.originX)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(local->y * sy - r.originY)) - 1);
  const int x1 = std::min(w, static_cast<int>(std::ceil(local->right() * sx - r.originX)) + 1);
  const int y1 = std::min(h, static_cast<int>(std::ceil(local->bottom() * sy - r.originY)) + 1);
  if (x1 > x0 && y1 > y0) {
    // It is drawn on a band of its own, the raster's whole width and a few rows taller: cairo
    // smooths a row of a stroke in one of two ways, chosen by all the stroke's edges in the row,
    // and a stroke cut off at a side of the band would have edges the whole drawing does not
    // (cut off at the top or bottom, it changes only the rows next to the cut, which are not kept).
    constexpr int kMargin = 4;
    const int px = 0, py = std::max(0, y0 - kMargin);
    const int pw = w, ph = std::min(h, y1 + kMargin) - py;
    cairo::SurfacePtr part = cairo::makeImage(pw, ph);
    {
      // The same transformation the whole raster was drawn with, moved by whole pixels.
      cairo::ContextPtr pc = cairo::makeContext(part.get());
      cairo_translate(pc.get(), -r.originX - px, -r.originY - py);
      cairo_scale(pc.get(), sx, sy);
      o.drawContent(pc.get());
    }
    cairo_surface_flush(part.get());
    cairo::ContextPtr rc = cairo::makeContext(s);
    cairo_rectangle(rc.get(), x0, y0, x1 - x0, y1 - y0);
    cairo_clip(rc.get());
    cairo_set_operator(rc.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(rc.get(), part.get(), px, py);
    cairo_paint(rc.get());
  }
  cairo_surface_flush(s);
  ++Renderer::stats().rastersUpdated;
  return true;
}

}  // namespace

Rect LeafRasters::area(const Rect& b, double sx, double sy, const Rect& shown) {
  const double x0 = std::floor(b.x * sx), y0 = std::floor(b.y * sy);
  const Rect whole{x0, y0, std::ceil(b.right() * sx) - x0, std::ceil(b.bottom() * sy) - y0};
  if (whole.width * whole.height <= kWholeUpTo) return whole;
  const double gx0 = std::floor(shown.x / kAreaGrid) * kAreaGrid, gy0 = std::floor(shown.y / kAreaGrid) * kAreaGrid;
  const Rect grid{gx0, gy0, std::ceil(shown.right() / kAreaGrid) * kAreaGrid - gx0,
                  std::ceil(shown.bottom() / kAreaGrid) * kAreaGrid - gy0};
  return whole.intersected(grid);
}

std::shared_ptr<RasterStore::Raster> LeafRasters::make(const DisplayObject& o, const Rect& area, double sx, double sy,
                                                       const ColorTransform& c) {
  return makeRaster(o, area, sx, sy, c);
}

bool LeafRasters::update(const DisplayObject& o, RasterStore::Raster& r, double sx, double sy, std::uint64_t since) {
  return updateRaster(o, r, sx, sy, since);
}

std::shared_ptr<RasterStore::Raster> LeafRasters::shared(const DisplayObject& o,
                                                         const std::shared_ptr<const void>& picture, const Rect& area,
                                                         double sx, double sy, const ColorTransform& c) {
  auto& table = sharedRasters();
  SharedKey key{picture.get(), sx, sy, area, c};
  auto it = table.find(key);
  std::shared_ptr<RasterStore::Raster> raster;
  if (it != table.end() && it->second.picture.lock() == picture) raster = it->second.raster.lock();
  if (raster) return raster;
  if (it != table.end()) {  // a raster the store let go, or a picture that died and left its key
    RasterStore::instance().release(it->second.raster);
    table.erase(it);
  }
  raster = makeRaster(o, area, sx, sy, c);
  if (raster) table.emplace(key, SharedRaster{picture, raster});
  return raster;
}

void LeafRasters::sweepShared() { ::sweepShared(); }
