/*
 * Keeps an ordered list of children and holds each by shared pointer, while a child points back
 * with a plain parent pointer. Adding and removing keep the list, that pointer and the child's
 * stage in step, and a child leaves its old parent before it joins a new one. Stage changes run
 * listeners that may alter the tree, so the code checks again after them instead of relying on
 * earlier iterators.
 */
#include "runtime/display/Container.h"

#include <algorithm>

#include "runtime/display/Stage.h"

Container::~Container() {
  // A child held elsewhere outlives this container, and its parent pointer must not dangle.
  for (auto& c : children_) c->setParentInternal(nullptr);
}

void Container::detach(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  std::shared_ptr<DisplayObject> keep = *it;  // alive through the removed-from-stage listeners
  if (keep->stage()) keep->setStage(nullptr);
  // A listener may have moved it meanwhile.
  it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  // If a listener has already taken the child out, its parent pointer may belong to a new
  // container and is left alone.
  if (it != children_.end()) {
    children_.erase(it);
    keep->setParentInternal(nullptr);
  }
  invalidate();
}

void Container::addChild(const std::shared_ptr<DisplayObject>& child) { addChildAt(child, -1); }

void Container::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
  if (!child || child.get() == this) return;
  // A container cannot hold one of its ancestors.
  for (DisplayObject* p = this; p; p = p->parent())
    if (p == child.get()) return;
  std::shared_ptr<DisplayObject> keep = child;
  if (child->parent() == this) {
    // Re-adding moves it without leaving the stage.
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    // The index counts places after the removal: moving A to 2 in A, B, C gives B, C, A. A
    // negative or too large index means the end.
    if (index < 0 || index > numChildren()) index = numChildren();
    children_.insert(children_.begin() + index, child);
    invalidate();
    return;
  }
  if (child->parent()) child->parent()->detach(child.get());
  // Limited only after the detach, whose listeners may have changed the number of children here.
  if (index < 0 || index > numChildren()) index = numChildren();
  children_.insert(children_.begin() + index, child);
  child->setParentInternal(this);
  child->invalidate();
  invalidate();
  // Comes last, so whatever the stage change triggers finds the child in the list with its parent
  // set.
  if (stage()) child->setStage(stage());
}

void Container::removeChild(DisplayObject* child) {
  if (child && child->parent() == this) detach(child);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  auto c = children_[index];
  detach(c.get());
  return c;
}

// Reads the last child afresh each round and keeps no iterator, since detach runs listeners.
// Children they add are removed too.
void Container::removeChildren() {
  while (!children_.empty()) detach(children_.back().get());
}

std::shared_ptr<DisplayObject> Container::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

std::shared_ptr<DisplayObject> Container::getChildByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

// Reorders without touching parent or stage. Unlike in addChildAt, a negative index means the
// bottom: -1 becomes 0. A child not in this container is ignored.
void Container::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
  int at = getChildIndex(child.get());
  if (at < 0) return;
  children_.erase(children_.begin() + at);
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  invalidate();
}

// Climbs from the object through its parents, so a container contains itself and null gives false.
bool Container::contains(const DisplayObject* o) const {
  for (const DisplayObject* p = o; p; p = p->parent())
    if (p == this) return true;
  return false;
}

Rect Container::localBounds() const {
  Rect r = contentBounds();
  for (const auto& c : children_) {
    Rect b = c->localBounds();
    if (b.empty()) continue;
    // A child's bounds are in its own coordinates, so its matrix maps them into this container's
    // before they are joined.
    r = r.united(c->localMatrix().mapRect(b));
  }
  return r;
}

void Container::setStage(Stage* s) {
  if (s == stage()) return;
  // Added: parent first, then the subtree. Removed: the same order, while still on stage.
  std::vector<std::shared_ptr<DisplayObject>> kids = children_;
  if (s) {
    DisplayObject::setStage(s);
    // Walks a copy of the list, so each child is checked again: one that a listener moved away is
    // skipped, as are the rest if this container has left the stage meanwhile.
    for (auto& c : kids)
      if (c->parent() == this && stage() == s) c->setStage(s);
  } else {
    DisplayObject::setStage(nullptr);
    for (auto& c : kids)
      if (c->parent() == this) c->setStage(nullptr);
  }
}
