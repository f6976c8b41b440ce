// Bitmap: a leaf that shows a BitmapData, optionally smoothed when scaled. Several bitmaps may
// share one BitmapData.
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
  const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<BitmapData> d);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s);

  Rect contentBounds() const override;
  // The whole picture when its bitmap has no alpha channel.
  std::optional<Rect> opaqueBox() const override;
  void drawContent(cairo_t* cr) const override;
  std::uint64_t contentKey() const override;

 private:
  std::shared_ptr<BitmapData> data_;
  bool smoothing_;
};
