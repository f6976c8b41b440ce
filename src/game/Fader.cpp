/*
 * Covers an area with one stretched black bitmap and animates the alpha of the whole sprite, not
 * of the bitmap.
 */
#include "game/Fader.h"

#include "runtime/display/Bitmap.h"

namespace {
// The side of the black bitmap that is stretched over the design size.
constexpr int kSide = 8;
constexpr unsigned kOpaqueBlack = 0xFF000000;
}  // namespace

Fader::Fader(double width, double height) {
  auto black = make<Bitmap>(std::make_shared<BitmapData>(kSide, kSide, false, kOpaqueBlack));
  // A width of 800 gives a scale of 100.
  black->setScaleX(width / kSide);
  black->setScaleY(height / kSide);
  addChild(black);
  hide();
}

const std::shared_ptr<Tween>& Fader::fadeTo(double alpha, double seconds, bool hideAtEnd) {
  // Stopped first, so two fades never drive the alpha together.
  if (tween_) tween_->stop();
  setVisible(true);
  tween_ = Tween::fade(self(), alpha, seconds, hideAtEnd);
  return tween_;
}

void Fader::showAt(double alpha) {
  if (tween_) tween_->stop();
  tween_.reset();
  setAlpha(alpha);
  setVisible(true);
}

void Fader::hide() {
  setAlpha(0);
  setVisible(false);
}
