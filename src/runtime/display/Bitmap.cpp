/*
 * Paints a shared pixel block at its own size from (0, 0), and has empty bounds and draws nothing
 * when there is no block or it has been disposed.
 */
#include "runtime/display/Bitmap.h"

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> d) {
  data_ = std::move(d);
  invalidateContent();
}

void Bitmap::setSmoothing(bool s) {
  if (s == smoothing_) return;
  smoothing_ = s;
  invalidateContent();
}

Rect Bitmap::contentBounds() const {
  if (!data_ || data_->disposed()) return {};
  return data_->rect();
}

std::optional<Rect> Bitmap::opaqueBox() const {
  if (!data_ || data_->disposed() || data_->transparent()) return std::nullopt;
  return data_->rect();
}

// Includes the block's version, so drawing into shared pixels changes the key without any call on
// this object: content version 2 and data version 5 give 2000011.
std::uint64_t Bitmap::contentKey() const {
  return contentVersion() * 1000003ULL + (data_ ? data_->version() : 0) + (data_ && data_->disposed() ? 7 : 0);
}

void Bitmap::drawContent(cairo_t* cr) const {
  if (!data_ || data_->disposed()) return;
  cairo_set_source_surface(cr, data_->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Pad repeats the edge pixels outward, so smoothing does not blend the border with transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
  cairo_fill(cr);
}
