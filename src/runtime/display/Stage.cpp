#include "runtime/display/Stage.h"

namespace {
Stage* gCurrent = nullptr;

// Deepest hit below `o` (in o's parent's coordinates → local via inverse). Returns the object hit
// (a leaf or a container), or null.
DisplayObject* hitIn(DisplayObject* o, const Matrix& parentToStage, Point stagePt) {
  if (!o->visible()) return nullptr;
  Matrix m = parentToStage * o->localMatrix();
  Point local = m.inverted().apply(stagePt);
  if (const auto& mask = o->mask()) {
    Matrix mm = mask->concatenatedMatrix();
    Point ml = mm.inverted().apply(stagePt);
    if (!mask->localBounds().contains(ml.x, ml.y)) return nullptr;
  }
  if (auto* c = dynamic_cast<Container*>(o)) {
    const auto& kids = c->children();
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
      DisplayObject* k = kids[i].get();
      if (k == o->mask().get()) continue;
      if (DisplayObject* h = hitIn(k, m, stagePt)) return h;
    }
  }
  if (o->hitContent(local)) return o;
  return nullptr;
}
}  // namespace

Stage::Stage() {
  gCurrent = this;
  stage_ = this;
}

Stage::~Stage() {
  if (gCurrent == this) gCurrent = nullptr;
}

Stage* Stage::current() { return gCurrent; }

void Stage::resize(int w, int h) {
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  markDirty();
  dispatch(events::kResize);
}

std::shared_ptr<DisplayObject> Stage::hitTarget(Point stagePt) {
  DisplayObject* hit = nullptr;
  const auto& kids = children();
  for (int i = static_cast<int>(kids.size()) - 1; i >= 0 && !hit; --i) hit = hitIn(kids[i].get(), Matrix{}, stagePt);
  if (!hit) return nullptr;
  // Climb to an interactive, enabled object; a container with mouseChildren off takes the hits
  // of everything inside it.
  DisplayObject* target = hit;
  while (target && (!target->interactive() || !target->mouseEnabled())) target = target->parent();
  for (DisplayObject* p = target ? target->parent() : nullptr; p; p = p->parent()) {
    auto* c = static_cast<Container*>(p);
    if (!c->mouseChildren()) target = c;
  }
  if (!target || target == this) return nullptr;
  return target->weak_from_this().lock();
}
