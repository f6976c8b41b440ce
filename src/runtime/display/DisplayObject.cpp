/*
 * Setters store a value and call invalidate(), which raises the tree version here and in every
 * ancestor and marks the stage, if there is one, dirty. The same parent chain builds the matrix to
 * the stage and carries bubbling events. Bounds and sizes come from localBounds() mapped through
 * these matrices.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/time/FrameRegistry.h"

DisplayObject::RasterCache::~RasterCache() { clear(); }
void DisplayObject::RasterCache::clear() {
  RasterStore::releaseIfAlive(raster);
  raster.reset();
  // Both version counters of an object start at 1, so 0 matches neither.
  version = 0;
}

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const { return stage_; }

void DisplayObject::invalidate() {
  for (DisplayObject* o = this; o; o = o->parent_) ++o->treeVersion_;
  if (stage_) stage_->markDirty();
}

void DisplayObject::invalidateContent() {
  ++contentVersion_;
  invalidate();
}

#define VEX_SETTER(fn, field)        \
  void DisplayObject::fn(double v) { \
    if (field == v) return;          \
    field = v;                       \
    invalidate();                    \
  }
VEX_SETTER(setX, x_)
VEX_SETTER(setY, y_)
VEX_SETTER(setScaleX, scaleX_)
VEX_SETTER(setScaleY, scaleY_)
VEX_SETTER(setRotation, rotation_)
#undef VEX_SETTER

void DisplayObject::setAlpha(double v) {
  // NaN never equals itself, so a stored NaN would get past the test below on every call.
  if (std::isnan(v)) v = 0;
  if (alpha_ == v) return;
  alpha_ = v;
  invalidate();
}

void DisplayObject::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  invalidate();
}

void DisplayObject::setColorTransform(std::optional<ColorTransform> ct) {
  // An identity transform is stored as none, so a stored value always differs from identity.
  if (ct && ct->identity()) ct.reset();
  colorTransform_ = ct;
  invalidate();
}

void DisplayObject::setFilters(FilterList f) {
  filters_ = std::move(f);
  group_.clear();
  invalidate();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  // The old mask loses its flag before the new one gains it, so setting the same mask again leaves
  // it flagged.
  if (mask_) mask_->isMask_ = false;
  mask_ = std::move(m);
  if (mask_) mask_->isMask_ = true;
  group_.clear();
  invalidate();
}

void DisplayObject::setClipRect(std::optional<Rect> r) {
  if (r == clipRect_) return;
  clipRect_ = r;
  group_.clear();
  invalidate();
}

Matrix DisplayObject::localMatrix() const {
  if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
  double r = rotation_ * M_PI / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  // Scale applies first, then rotation: with scaleX 2 and 90 degrees, local (1, 0) lands at (0, 2)
  // before x and y are added.
  return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Each parent goes on the left because its matrix applies after the child's.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
  Rect local = localBounds();
  if (local.empty()) return {};
  Matrix toGlobal = concatenatedMatrix();
  if (!space) return toGlobal.mapRect(local);
  Matrix m = space->concatenatedMatrix().inverted() * toGlobal;
  return m.mapRect(local);
}

double DisplayObject::width() const { return localMatrix().mapRect(localBounds()).width; }
double DisplayObject::height() const { return localMatrix().mapRect(localBounds()).height; }

void DisplayObject::setWidth(double w) {
  Rect b = localBounds();
  if (b.width <= 0) return;
  // Measured against the unscaled bounds, so the current scale plays no part: content 50 wide
  // asked for 100 gets scaleX 2.
  setScaleX(w / b.width);
}

void DisplayObject::setHeight(double h) {
  Rect b = localBounds();
  if (b.height <= 0) return;
  setScaleY(h / b.height);
}

void DisplayObject::dispatchEvent(Event& e) {
  if (!e.target) e.target = this;
  if (!e.bubbles()) {
    e.currentTarget = this;
    runListeners(e);
    return;
  }
  // Keep every object of the chain alive while listeners run.
  std::vector<std::shared_ptr<DisplayObject>> chain;
  // The route is fixed before the first listener runs, so a listener that moves an object does not
  // change it.
  for (DisplayObject* o = this; o; o = o->parent_) {
    auto sp = o->weak_from_this().lock();
    if (sp) chain.push_back(std::move(sp));
  }
  for (auto& o : chain) {
    e.currentTarget = o.get();
    o->runListeners(e);
    if (e.propagationStopped()) break;
  }
}

ListenerId DisplayObject::onEnterFrame(Listener fn) {
  // Needs a shared_ptr owner: inside a constructor weak_from_this() is still empty.
  FrameRegistry::instance().add(weak_from_this());
  return on(events::kEnterFrame, std::move(fn));
}

void DisplayObject::setStage(Stage* s) {
  if (s == stage_) return;
  if (!s) {
    // Sent while stage_ is still set, so listeners can still reach the stage they are leaving.
    Event e(events::kRemovedFromStage);
    e.target = this;
    e.currentTarget = this;
    runListeners(e);
    stage_ = nullptr;
  } else {
    stage_ = s;
    s->markDirty();
    Event e(events::kAddedToStage);
    e.target = this;
    e.currentTarget = this;
    runListeners(e);
  }
}
