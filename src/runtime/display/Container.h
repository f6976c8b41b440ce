// Container: a display object with ordered children (bottom to top), found by index or name.
// Adding a child that is already here moves it to the top; adding a child of another container
// moves it here. Parents own their children.
#pragma once

#include <vector>

#include "runtime/display/DisplayObject.h"

class Container : public DisplayObject {
 public:
  Container() = default;
  ~Container() override;

  void addChild(const std::shared_ptr<DisplayObject>& child);
  void addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
  void removeChild(const std::shared_ptr<DisplayObject>& child) { removeChild(child.get()); }
  void removeChild(DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();
  int numChildren() const { return static_cast<int>(children_.size()); }
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
  template <typename T>
  std::shared_ptr<T> child(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
  bool contains(const DisplayObject* o) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  // When false, the children never become pointer targets: the container takes their hits.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  bool interactive() const override { return true; }

  Rect localBounds() const override;

 protected:
  void setStage(Stage* s) override;

 private:
  void detach(DisplayObject* child);
  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool mouseChildren_ = true;
};

// A container for grouping, as the classic sprite.
class Sprite : public Container {};
