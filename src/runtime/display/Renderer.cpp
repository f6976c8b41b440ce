#include "runtime/display/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "runtime/display/Container.h"
#include "runtime/display/ImageFilters.h"
#include "runtime/display/LeafRasters.h"
#include "runtime/display/RasterStore.h"
#include "runtime/display/Stage.h"

namespace {

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// A clip rectangle on the device, in whole pixels (the frame is drawn at whole-pixel offsets).
Rect clipDeviceRect(const Rect& local, const Matrix& m) {
  Rect dev = m.mapRect(local);
  double x0 = std::round(dev.x), y0 = std::round(dev.y);
  return {x0, y0, std::round(dev.right()) - x0, std::round(dev.bottom()) - y0};
}

// What the target of `cr` can show, in its user coordinates: its pixels, or everywhere when it is
// not an image.
Rect targetArea(cairo_t* cr) {
  cairo_surface_t* t = cairo_get_group_target(cr);
  if (cairo_surface_get_type(t) != CAIRO_SURFACE_TYPE_IMAGE) return {-1e9, -1e9, 2e9, 2e9};
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(t, &ox, &oy);
  double x0 = -ox, y0 = -oy;
  double x1 = x0 + cairo_image_surface_get_width(t), y1 = y0 + cairo_image_surface_get_height(t);
  cairo_device_to_user(cr, &x0, &y0);
  cairo_device_to_user(cr, &x1, &y1);
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}
}  // namespace

Renderer::Stats& Renderer::stats() {
  static Stats s;
  return s;
}

Renderer::RasterStats Renderer::rasterStats() {
  const RasterStore& store = RasterStore::instance();
  return {store.bytes(), store.count(), store.budget(), store.evictions()};
}

void Renderer::renderStage(cairo_t* cr, Stage& stage, unsigned bg) {
  stats() = {};
  RasterStore& store = RasterStore::instance();
  const std::uint64_t pass = store.beginPass();
  static std::pair<int, int> budgetedSize{-1, -1};  // the stage size the budget was set for
  if (budgetedSize != std::pair{stage.stageWidth(), stage.stageHeight()}) {
    budgetedSize = {stage.stageWidth(), stage.stageHeight()};
    store.setBudget(RasterStore::budgetFor(budgetedSize.first, budgetedSize.second));
  }
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_restore(cr);
  for (const auto& c : stage.children()) renderObject(cr, *c, Matrix{}, 1.0, ColorTransform{}, true);
  stage.clearDirty();
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // A pass over the whole stage used every raster that anything shown needs: the rest belongs
  // to a size, a scale or a theme no longer shown (or to something hidden, made again if shown).
  if (x1 <= 0 && y1 <= 0 && x2 >= stage.stageWidth() && y2 >= stage.stageHeight()) store.dropUnusedSince(pass);
  LeafRasters::sweepShared();
}

namespace {
// While set, the leaf that covers everything a damaged frame draws: nothing before it in painting
// order can show, so nothing is painted until it.
const DisplayObject* gCoveringLeaf = nullptr;

std::uint64_t mix(std::uint64_t h, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 1099511628211ULL;
}
// A device box grown to whole pixels with one to spare on every side: a leaf's raster is
// placed at a whole-pixel offset and its edges are smoothed.
Rect pixelsAround(const Rect& dev) {
  return {std::floor(dev.x) - 1, std::floor(dev.y) - 1, std::ceil(dev.width) + 3, std::ceil(dev.height) + 3};
}
std::uint64_t ctKey(const ColorTransform& c) {
  std::uint64_t h = 1469598103934665603ULL;
  for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset, c.greenOffset,
                   c.blueOffset, c.alphaOffset})
    h = mix(h, v);
  return h;
}
}  // namespace

// The area a group may touch, one pixel more on each side than the surface paintGroup makes. The
// margins add up because each filter spreads the result of the one before.
Rect Renderer::groupRect(const DisplayObject& o, const Matrix& m) {
  Rect local = o.localBounds();
  if (local.empty()) return {};
  double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  double grow = 0;
  for (const auto& f : o.filters()) grow += imagefilters::margin(f, scale);
  Rect dev = m.mapRect(local);
  return {std::floor(dev.x - grow) - 1, std::floor(dev.y - grow) - 1, std::ceil(dev.width + 2 * grow) + 3,
          std::ceil(dev.height + 2 * grow) + 3};
}

void Renderer::collect(const DisplayObject& o, const Matrix& parent, double alpha, const ColorTransform& ct,
                       const Rect& parentClip, std::vector<PaintRecord>& out) {
  if (!o.visible() || o.isMask()) return;
  Matrix m = parent * o.localMatrix();
  double a = alpha * o.alpha();
  if (a <= 0.001) return;
  ColorTransform c = o.colorTransform() ? ct.concat(*o.colorTransform()) : ct;
  Rect clip = o.clipRect() ? parentClip.intersected(clipDeviceRect(*o.clipRect(), m)) : parentClip;
  if (clip.empty()) return;
  // A record's place is what it can change on the frame: its box within the clip around it.
  // A clipped record also names where the whole would lie, so content moving under the clip
  // differs even where its clipped box stays the same.
  auto record = [&](const Rect& dev, std::uint64_t key, std::uint64_t content) {
    Rect shown = dev.intersected(clip);
    if (shown.empty()) return;
    if (!(shown == dev)) key = mix(mix(key, dev.x), dev.y);
    out.push_back({&o, shown, key, a, content});
  };
  if (!o.filters().empty() || o.mask()) {
    std::uint64_t key = o.treeVersion() * 31 + (o.mask() ? o.mask()->treeVersion() : 0);
    record(groupRect(o, m), mix(key, ctKey(c)) ^ mix(0, m.a) ^ mix(1, m.d), 0);
    return;
  }
  Rect b = o.rasterBounds();
  if (!b.empty()) {
    record(pixelsAround(m.mapRect(b)), ctKey(c) ^ mix(7, m.a) ^ mix(9, m.d), o.contentKey());
  }
  if (const auto* cont = dynamic_cast<const Container*>(&o))
    for (const auto& child : cont->children()) collect(*child, m, a, c, clip, out);
}

bool Renderer::renderStageDamage(cairo_t* cr, Stage& stage, std::vector<PaintRecord>& last, bool full,
                                 DamageRegion* damaged, unsigned bg) {
  std::vector<PaintRecord> now;
  now.reserve(last.size());
  const Rect everywhere{-1e9, -1e9, 2e9, 2e9};
  for (const auto& c : stage.children()) collect(*c, Matrix{}, 1.0, ColorTransform{}, everywhere, now);
  DamageRegion local;
  DamageRegion& damage = damaged ? *damaged : local;
  damage.clear();
  PixelRect whole{0, 0, stage.stageWidth(), stage.stageHeight()};
  auto pixels = [](const Rect& r) {
    int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
    return PixelRect{x, y, static_cast<int>(std::ceil(r.right())) - x, static_cast<int>(std::ceil(r.bottom())) - y};
  };
  if (full) {
    damage.add(whole, whole);
  } else {
    // The records that match at both ends stay as they are; everything between is damaged.
    size_t head = 0;
    while (head < now.size() && head < last.size() && now[head] == last[head]) ++head;
    size_t tail = 0;
    while (tail < now.size() - head && tail < last.size() - head &&
           now[now.size() - 1 - tail] == last[last.size() - 1 - tail])
      ++tail;
    // A leaf in the same place that only drew on: the part of it that changed, if it knows it.
    auto changedPart = [](const PaintRecord& n, const PaintRecord& l) -> std::optional<Rect> {
      if (n.object != l.object || n.device != l.device || n.key != l.key || n.alpha != l.alpha || !l.content)
        return std::nullopt;
      std::optional<Rect> local = n.object->contentChangeSince(l.content);
      if (!local || local->empty()) return local;
      // Within the clip around the leaf, as its record is.
      return pixelsAround(n.object->concatenatedMatrix().mapRect(*local)).intersected(n.device);
    };
    const size_t nowEnd = now.size() - tail, lastEnd = last.size() - tail;
    for (size_t i = head; i < std::max(nowEnd, lastEnd); ++i) {
      std::optional<Rect> part = i < nowEnd && i < lastEnd ? changedPart(now[i], last[i]) : std::nullopt;
      if (part) {
        damage.add(pixels(*part), whole);
        continue;
      }
      if (i < nowEnd) damage.add(pixels(now[i].device), whole);
      if (i < lastEnd) damage.add(pixels(last[i].device), whole);
    }
  }
  last = std::move(now);
  stage.clearDirty();
  if (damage.empty()) {
    stats() = {};
    return false;
  }
  cairo_save(cr);
  for (const auto& r : damage.rects()) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_clip(cr);
  gCoveringLeaf = full ? nullptr : coveringLeaf(last, damage.bounds());
  renderStage(cr, stage, bg);
  gCoveringLeaf = nullptr;
  cairo_restore(cr);
  PixelRect box = damage.bounds();
  stats().damage = {double(box.x), double(box.y), double(box.width), double(box.height)};
  return true;
}

const DisplayObject* Renderer::coveringLeaf(const std::vector<PaintRecord>& records, const PixelRect& box) {
  for (auto r = records.rbegin(); r != records.rend(); ++r) {
    const DisplayObject& o = *r->object;
    std::optional<Rect> opaque = o.opaqueBox();
    if (!opaque || r->alpha < 0.999) continue;
    // Drawn as it is: no colour change, and no off-screen group or mask on the way up.
    bool plain = true;
    for (const DisplayObject* p = &o; p && plain; p = p->parent())
      plain = !p->colorTransform() && p->filters().empty() && !p->mask();
    Matrix m = o.concatenatedMatrix();
    if (!plain || !m.axisAligned() || m.a <= 0 || m.d <= 0) continue;
    // Within its shown box, less a pixel on every side for whole-pixel placing and smoothing.
    Rect covered = m.mapRect(*opaque).intersected(r->device);
    if (covered.x + 1 <= box.x && covered.y + 1 <= box.y && covered.right() - 1 >= box.x + box.width &&
        covered.bottom() - 1 >= box.y + box.height)
      return &o;
  }
  return nullptr;
}

// The object's own matrix, alpha and visibility are ignored, while its colour transform, filters
// and mask still count.
void Renderer::renderSubtree(cairo_t* cr, const DisplayObject& o, const Matrix& base, const ColorTransform* ct) {
  renderObject(cr, o, base, 1.0, ct ? *ct : ColorTransform{}, false);
}

void Renderer::renderObject(cairo_t* cr, const DisplayObject& o, const Matrix& parent, double alpha,
                            const ColorTransform& ct, bool applyOwnPlace) {
  if (applyOwnPlace && (!o.visible() || o.isMask())) return;
  Matrix m = applyOwnPlace ? parent * o.localMatrix() : parent;
  double a = applyOwnPlace ? alpha * o.alpha() : alpha;
  if (a <= 0.001) return;
  ColorTransform c = ct;
  if (o.colorTransform()) c = ct.concat(*o.colorTransform());
  const bool clipped = o.clipRect().has_value();
  if (clipped) {
    Rect r = clipDeviceRect(*o.clipRect(), m);
    if (r.empty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
  }
  if (!o.filters().empty() || o.mask()) paintGroup(cr, o, m, a, c);
  else renderContentAndChildren(cr, o, m, a, c);
  if (clipped) cairo_restore(cr);
}

// Also the entry point for paintGroup: starting past the filter and mask check keeps a group from
// composing itself again without end.
void Renderer::renderContentAndChildren(cairo_t* cr, const DisplayObject& o, const Matrix& m, double a,
                                        const ColorTransform& c) {
  paintLeaf(cr, o, m, a, c);
  if (const auto* cont = dynamic_cast<const Container*>(&o)) {
    // Copy: drawing never changes the tree, but keep the children alive regardless.
    for (const auto& child : cont->children()) renderObject(cr, *child, m, a, c, true);
  }
}

void Renderer::paintLeaf(cairo_t* cr, const DisplayObject& o, const Matrix& m, double a, const ColorTransform& c) {
  if (gCoveringLeaf) {
    if (&o != gCoveringLeaf) return;  // hidden beneath it
    gCoveringLeaf = nullptr;
  }
  Rect b = o.rasterBounds();
  if (b.empty()) return;
  // Outside the target entirely: nothing to paint.
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  Rect dev = m.mapRect(b);
  if (dev.right() < cx1 || dev.bottom() < cy1 || dev.x > cx2 || dev.y > cy2) return;
  ++Renderer::stats().leavesPainted;
  bool identityCt = c.identity();
  if (m.axisAligned() && m.a > 0 && m.d > 0) {
    RasterStore& store = RasterStore::instance();
    std::shared_ptr<RasterStore::Raster> raster;
    // Only as much of the raster is made as the target shows, on the area grid.
    const double px = std::round(m.tx), py = std::round(m.ty);
    Rect shown = targetArea(cr);
    const Rect area = LeafRasters::area(b, m.a, m.d, {shown.x - px, shown.y - py, shown.width, shown.height});
    if (area.empty()) return;
    if (auto picture = o.sharedPicture()) {
      raster = LeafRasters::shared(o, picture, area, m.a, m.d, c);
      if (!raster) return;
    } else {
      auto& cache = o.rasterCache();
      raster = cache.raster.lock();
      bool sameLook = raster && near(cache.sx, m.a) && near(cache.sy, m.d) && cache.area == area &&
                      ((identityCt && !cache.ct) || (cache.ct && *cache.ct == c));
      if (sameLook && cache.version != o.contentKey() && identityCt &&
          LeafRasters::update(o, *raster, m.a, m.d, cache.version))
        cache.version = o.contentKey();
      if (!sameLook || cache.version != o.contentKey()) {
        raster.reset();
        cache.clear();
        raster = LeafRasters::make(o, area, m.a, m.d, c);
        if (!raster) return;
        cache.raster = raster;
        cache.sx = m.a;
        cache.sy = m.d;
        cache.area = area;
        cache.version = o.contentKey();
        cache.ct = identityCt ? std::nullopt : std::optional<ColorTransform>(c);
      }
    }
    store.use(*raster);
    cairo_surface_t* surface = raster->surface.get();
    double ox = raster->originX, oy = raster->originY;
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, px + ox, py + oy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    if (a >= 0.999) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, a);
    cairo_restore(cr);
    return;
  }
  // Rotated or mirrored: draw directly under the full matrix (rare; no cache).
  cairo_save(cr);
  cairo_matrix_t cm = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cr, &cm);
  cairo_push_group(cr);
  o.drawContent(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, a);
  cairo_restore(cr);
}

void Renderer::paintGroup(cairo_t* cr, const DisplayObject& o, const Matrix& m, double a, const ColorTransform& c) {
  if (gCoveringLeaf) return;  // the covering leaf is never inside a group
  Rect local = o.localBounds();
  if (local.empty()) return;
  double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  double grow = 0;
  for (const auto& f : o.filters()) grow += imagefilters::margin(f, scale);
  Rect dev = m.mapRect(local);
  dev = {std::floor(dev.x - grow), std::floor(dev.y - grow), std::ceil(dev.width + 2 * grow) + 1,
         std::ceil(dev.height + 2 * grow) + 1};
  if (dev.empty() || dev.width > 8192 || dev.height > 8192) return;
  auto& cache = o.groupCache();
  std::uint64_t key = o.treeVersion() * 31 + (o.mask() ? o.mask()->treeVersion() : 0);
  double offX = std::round(m.tx), offY = std::round(m.ty);
  double fracX = m.tx - offX, fracY = m.ty - offY;
  std::shared_ptr<RasterStore::Raster> raster = cache.raster.lock();
  bool valid = raster && cache.version == key && m.axisAligned() && near(cache.sx, m.a) && near(cache.sy, m.d) &&
               near(cache.fracX, fracX) && near(cache.fracY, fracY) &&
               ((c.identity() && !cache.ct) || (cache.ct && *cache.ct == c));
  if (!valid) {
    raster.reset();
    cache.clear();
    int w = static_cast<int>(dev.width), h = static_cast<int>(dev.height);
    cairo::SurfacePtr surface = cairo::makeImage(w, h);
    {
      cairo::ContextPtr gc = cairo::makeContext(surface.get());
      Matrix inner = Matrix::translation(-dev.x, -dev.y) * m;
      renderContentAndChildren(gc.get(), o, inner, 1.0, c);
      if (const auto& mask = o.mask()) {
        cairo::SurfacePtr ms = cairo::makeImage(w, h);
        {
          cairo::ContextPtr mc = cairo::makeContext(ms.get());
          // The mask is drawn at its own place, relative to the masked object's parent.
          Matrix parentOfObject = m * o.localMatrix().inverted();
          Matrix mm = Matrix::translation(-dev.x, -dev.y) * parentOfObject * mask->localMatrix();
          if (mask->parent() && mask->parent() != o.parent()) {
            Matrix toMaskParent =
                o.parent() ? o.parent()->concatenatedMatrix().inverted() * mask->parent()->concatenatedMatrix()
                           : mask->parent()->concatenatedMatrix();
            mm = Matrix::translation(-dev.x, -dev.y) * parentOfObject * toMaskParent * mask->localMatrix();
          }
          renderContentAndChildren(mc.get(), *mask, mm, 1.0, ColorTransform{});
        }
        cairo_set_operator(gc.get(), CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(gc.get(), ms.get(), 0, 0);
        cairo_paint(gc.get());
      }
    }
    for (const auto& f : o.filters()) imagefilters::apply(surface.get(), f, scale);
    // The origin is kept relative, so whole-pixel moves reuse the picture.
    raster = RasterStore::instance().adopt(std::move(surface), dev.x - offX, dev.y - offY);
    cache.raster = raster;
    cache.version = key;
    cache.sx = m.a;
    cache.sy = m.d;
    cache.fracX = fracX;
    cache.fracY = fracY;
    cache.ct = c.identity() ? std::nullopt : std::optional<ColorTransform>(c);
    ++Renderer::stats().groupsMade;
  }
  RasterStore::instance().use(*raster);
  cairo_save(cr);
  cairo_set_source_surface(cr, raster->surface.get(), offX + raster->originX, offY + raster->originY);
  if (a >= 0.999) cairo_paint(cr);
  else cairo_paint_with_alpha(cr, a);
  cairo_restore(cr);
}
