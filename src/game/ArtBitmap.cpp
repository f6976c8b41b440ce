/*
 * Renders artwork into a bitmap at the requested scales and shows it scaled back by their inverse,
 * reusing the pixels while the scales stay the same.
 */
#include "game/ArtBitmap.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

ArtBitmap::ArtBitmap(double margin) : margin_(margin) {}

ArtBitmap::~ArtBitmap() { dispose(); }

void ArtBitmap::draw(double atX, double atY, Stage* stage, bool again) {
  if (data_ && !again && atX == drawnX_ && atY == drawnY_) return;
  drawnX_ = atX;
  drawnY_ = atY;
  if (stage) stage->setQuality("high");
  Rect b = art_->localBounds();
  double left = b.x - margin_, top = b.y - margin_;
  // Artwork 100 wide with margin 5 at scale 1.5 needs 165 pixels, shown again as 110 units.
  int w = static_cast<int>(std::ceil((b.width + 2 * margin_) * atX));
  int h = static_cast<int>(std::ceil((b.height + 2 * margin_) * atY));
  if (data_) data_->dispose();
  data_ = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
  data_->draw(*art_, Matrix::scaling(atX, atY) * Matrix::translation(-left, -top), nullptr, true, "best");
  bitmap_->setBitmapData(data_);
  bitmap_->setPosition(left, top);
  bitmap_->setScaleX(1 / atX);
  bitmap_->setScaleY(1 / atY);
  if (stage) stage->setQuality("low");
}

void ArtBitmap::dispose() {
  if (data_) data_->dispose();
  // Without data_ the next draw renders even at unchanged scales.
  data_.reset();
  bitmap_->setBitmapData(nullptr);
}
