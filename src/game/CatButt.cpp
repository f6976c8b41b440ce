/*
 * Draws the caption once, in the constructor; if no bitmap results, the caption text is still kept
 * and the height is 0.
 */
#include "game/CatButt.h"

#include "game/TextImage.h"

CatButt::CatButt(const Text& t, unsigned color) {
  caption_ = t == u"---" ? t : u"\"" + text::toUpper(t) + u"\"";
  if (auto data = TextImage::make(caption_, {"DK Crayon Crumble", 50, color, 700, 130})) {
    bitmap_ = make<Bitmap>(data, true);
    addChild(bitmap_);
  }
  setAlpha(0.9);
}

void CatButt::dispose() {
  if (bitmap_ && bitmap_->bitmapData()) bitmap_->bitmapData()->dispose();
  removeChildren();
}
