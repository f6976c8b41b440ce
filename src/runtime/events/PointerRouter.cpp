/*
 * Hit-tests each raw pointer position and sends the matching event to the object found, or to the
 * stage when there is none. Moves and releases count only after a press. Between inputs the
 * objects pressed, hovered and previously focused are held weakly, so they may be destroyed
 * meanwhile.
 */
#include "runtime/events/PointerRouter.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace {
bool isInputField(const DisplayObject* o) {
  auto* tf = dynamic_cast<const TextField*>(o);
  return tf && tf->isInput();
}
}  // namespace

void PointerRouter::deliver(const std::shared_ptr<DisplayObject>& target, PointerEvent& e) {
  DisplayObject* t = target ? target.get() : &stage_;
  Point local = t->globalToLocal({e.stageX, e.stageY});
  e.localX = local.x;
  e.localY = local.y;
  e.target = t;
  t->dispatchEvent(e);
}

void PointerRouter::send(const std::shared_ptr<DisplayObject>& target, const char* type, double x, double y) {
  PointerEvent e(type, x, y);
  deliver(target, e);
}

void PointerRouter::updateOver(const std::shared_ptr<DisplayObject>& now, double x, double y) {
  auto before = over_.lock();
  if (before == now) return;
  // Stored before either event is sent, so a listener that feeds in more input meets the new
  // state.
  over_ = now;
  if (before) send(before, events::kPointerOut, x, y);
  if (now) send(now, events::kPointerOver, x, y);
}

void PointerRouter::focusOnPress(const std::shared_ptr<DisplayObject>& target) {
  std::shared_ptr<DisplayObject> focused = stage_.focus();
  if (isInputField(target.get())) {
    // Going from field to field keeps the first saved object: after dialog D, field A, field B, a
    // press elsewhere returns the focus to D if it is still on stage.
    if (!isInputField(focused.get())) focusBeforeField_ = focused;
    stage_.setFocus(target);
  } else if (isInputField(focused.get())) {
    std::shared_ptr<DisplayObject> back = focusBeforeField_.lock();
    focusBeforeField_.reset();
    stage_.setFocus(back && back->onStage() ? back : nullptr);
  }
}

void PointerRouter::down(double x, double y) {
  held_ = true;
  auto target = stage_.hitTarget({x, y});
  focusOnPress(target);
  updateOver(target, x, y);
  downTarget_ = target;
  send(target, events::kPointerDown, x, y);
}

void PointerRouter::move(double x, double y) {
  if (!held_) return;
  auto target = stage_.hitTarget({x, y});
  updateOver(target, x, y);
  send(target, events::kPointerMove, x, y);
}

void PointerRouter::up(double x, double y) {
  if (!held_) return;
  held_ = false;
  auto target = stage_.hitTarget({x, y});
  updateOver(target, x, y);
  send(target, events::kPointerUp, x, y);
  auto downOn = downTarget_.lock();
  downTarget_.reset();
  // Pressing A and releasing on B gives no click. The null test matters because a press and
  // release over nothing would also compare equal.
  if (target && target == downOn) send(target, events::kClick, x, y);
  // The touch ends: the pointer leaves whatever it was over.
  updateOver(nullptr, x, y);
}

void PointerRouter::wheel(double x, double y, int delta) {
  WheelEvent e(x, y, delta);
  deliver(stage_.hitTarget({x, y}), e);
}
