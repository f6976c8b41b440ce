// CatButt: a category caption drawn into a bitmap — the name in upper case between straight
// quotation marks ("---" as it stands), in the chalk handwriting face, at alpha 0.9.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/text/Text.h"

class CatButt : public Sprite {
 public:
  explicit CatButt(const Text& text, unsigned color = 0xFFFFFF);
  double height() const override { return bitmap_ ? bitmap_->height() : 0; }
  void dispose() override;
  const Text& caption() const { return caption_; }

 private:
  std::shared_ptr<Bitmap> bitmap_;
  Text caption_;
};
