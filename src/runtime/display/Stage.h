// Stage: the root of the display tree, in device pixels. It knows its size, the drawing quality
// the game asked for, which object has the keyboard focus (telling both sides when it moves), and
// whether anything changed since the last frame was drawn.
#pragma once

#include <string>

#include "runtime/display/Container.h"

class Stage : public Container {
 public:
  Stage();
  ~Stage() override;

  static Stage* current();  // the stage of the running app (one at a time)

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  // Sets the size and sends "resize" when it changed.
  void resize(int w, int h);

  const std::string& quality() const { return quality_; }
  void setQuality(std::string q) { quality_ = std::move(q); }

  // The object keys and typed text go to (null: the stage). A change sends "focusOut" to the object
  // that had the focus, then "focusIn" to the one that has it; neither bubbles.
  std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
  void setFocus(const std::shared_ptr<DisplayObject>& o);

  bool needsRedraw() const { return dirty_; }
  void markDirty() { dirty_ = true; }
  void clearDirty() { dirty_ = false; }

  // The deepest pointer target at a stage point (ignores alpha, honours visibility, masks,
  // mouseEnabled and mouseChildren). Null for the empty stage.
  std::shared_ptr<DisplayObject> hitTarget(Point stagePoint);

 private:
  int width_ = 0, height_ = 0;
  std::string quality_ = "high";
  std::weak_ptr<DisplayObject> focus_;
  bool dirty_ = true;
};
