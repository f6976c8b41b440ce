// VectorArt: a leaf that shows a piece of vector artwork. The compositor rasterises it at the
// scale it is shown at and keeps that raster until the scale changes.
#pragma once

#include "runtime/assets/SvgFragment.h"
#include "runtime/display/DisplayObject.h"

class VectorArt : public DisplayObject {
 public:
  explicit VectorArt(std::shared_ptr<const SvgFragment> art) : art_(std::move(art)) {}
  Rect contentBounds() const override { return art_ ? art_->bounds() : Rect{}; }
  Rect rasterBounds() const override { return art_ ? art_->drawBounds() : Rect{}; }
  std::shared_ptr<const void> sharedPicture() const override { return art_; }
  void drawContent(cairo_t* cr) const override {
    if (art_) art_->draw(cr);
  }

 private:
  std::shared_ptr<const SvgFragment> art_;
};
