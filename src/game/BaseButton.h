// BaseButton: a button whose two looks are rendered from the first two frames of a clip, at 1.5×
// and shown scaled down: the out look, and the over look while the pointer is on it.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"

class BaseButton : public Sprite {
 public:
  BaseButton();
  void takeSprite(const std::shared_ptr<Clip>& v);
  bool overShown() const { return over_ && over_->visible(); }
  const std::shared_ptr<Bitmap>& outLook() const { return out_; }

 private:
  std::shared_ptr<BitmapData> render(Container& wrapper);
  std::shared_ptr<Clip> taken_;
  std::shared_ptr<Bitmap> out_, over_;
  Subscription stageUp_;
};
