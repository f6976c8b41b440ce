#include "runtime/display/Stage.h"

namespace {
Stage* gCurrent = nullptr;

// The pointer target a hit on `hit` resolves to: the nearest interactive, enabled object at or
// above it, and above that the outermost container that keeps its children's hits. Null: the hit
// passes through to what lies below.
DisplayObject* resolve(DisplayObject* hit, const Stage* stage) {
  DisplayObject* target = hit;
  while (target && target != stage && (!target->interactive() || !target->mouseEnabled())) target = target->parent();
  if (!target || target == stage) return nullptr;
  for (DisplayObject* p = target->parent(); p && p != stage; p = p->parent())
    if (!static_cast<Container*>(p)->mouseChildren()) target = p;
  return target;
}

// The target of the topmost hit in `o`'s subtree that resolves to a target.
DisplayObject* hitIn(DisplayObject* o, const Matrix& parentToStage, Point stagePt, const Stage* stage) {
  if (!o->visible() || o->isMask()) return nullptr;
  Matrix m = parentToStage * o->localMatrix();
  if (const auto& mask = o->mask()) {
    Point ml = mask->concatenatedMatrix().inverted().apply(stagePt);
    if (!mask->localBounds().contains(ml.x, ml.y)) return nullptr;
  }
  if (const auto& clip = o->clipRect()) {
    Point cl = m.inverted().apply(stagePt);
    if (!clip->contains(cl.x, cl.y)) return nullptr;
  }
  if (auto* c = dynamic_cast<Container*>(o)) {
    const auto& kids = c->children();
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i)
      if (DisplayObject* t = hitIn(kids[i].get(), m, stagePt, stage)) return t;
  }
  Point local = m.inverted().apply(stagePt);
  if (o->hitContent(local)) return resolve(o, stage);
  return nullptr;
}
}  // namespace

Stage::Stage() {
  gCurrent = this;
  stage_ = this;
}

Stage::~Stage() {
  // Take the tree down while this is still a whole stage: its objects hear that they leave it.
  removeChildren();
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

void Stage::setFocus(const std::shared_ptr<DisplayObject>& o) {
  std::shared_ptr<DisplayObject> before = focus_.lock();
  if (before == o) return;
  focus_ = o;
  if (before) before->dispatch(events::kFocusOut);
  // A focusOut listener may have moved the focus on; only the object that still has it hears focusIn.
  if (o && focus_.lock() == o) o->dispatch(events::kFocusIn);
}

std::shared_ptr<DisplayObject> Stage::hitTarget(Point stagePt) {
  const auto& kids = children();
  for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i)
    if (DisplayObject* t = hitIn(kids[i].get(), Matrix{}, stagePt, this)) return t->weak_from_this().lock();
  return nullptr;
}
