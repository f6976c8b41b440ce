/*
 * Holds a cairo image surface and changes it by drawing subtrees, filling rectangles or applying
 * filters. Each of these does nothing once the surface is disposed, and otherwise ends in touch(),
 * which raises the version and marks the current stage dirty. Colours come in and go out with
 * plain channels, while the surface stores them multiplied by alpha.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/ImageFilters.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"

namespace {
void setArgb(cairo_t* cr, std::uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0);
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fill)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), transparent_(transparent) {
  // The surface must exist before fillRect, which returns without one. Sizes are clamped to
  // 1..8192, so 0 gives one pixel. A new cairo image starts out clear, so a fill with zero alpha
  // is skipped.
  surface_ = cairo::makeImage(width_, height_);
  if (!transparent_) fill |= 0xFF000000;
  if ((fill >> 24) != 0) fillRect(rect(), fill);
}

BitmapData::~BitmapData() { dispose(); }

void BitmapData::dispose() {
  surface_.reset();
  touch();
}

void BitmapData::touch() {
  ++version_;
  if (Stage* s = Stage::current()) s->markDirty();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* ct, bool /*smoothing*/,
                      const std::string& quality) {
  if (!surface_) return;
  {
    cairo::ContextPtr cr = cairo::makeContext(surface_.get());
    cairo_set_antialias(cr.get(), quality == "low" ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
    Renderer::renderSubtree(cr.get(), source, matrix, ct);
  }
  if (!transparent_) {
    // An opaque bitmap keeps full alpha.
    cairo::ContextPtr c2 = cairo::makeContext(surface_.get());
    // Puts black behind what is there: pixels with full alpha stay as they are, and the rest are
    // blended with black up to alpha 255.
    cairo_set_operator(c2.get(), CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_rgb(c2.get(), 0, 0, 0);
    cairo_paint(c2.get());
  }
  cairo_surface_flush(surface_.get());
  touch();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
  if (!surface_) return;
  if (!transparent_) argb |= 0xFF000000;
  {
    cairo::ContextPtr cr = cairo::makeContext(surface_.get());
    // Source replaces the old pixels, alpha included, so filling with 0 erases; the default
    // operator would leave them unchanged.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    setArgb(cr.get(), argb);
    cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
    cairo_fill(cr.get());
  }
  cairo_surface_flush(surface_.get());
  touch();
}

void BitmapData::applyFilter(const Filter& f) {
  if (!surface_) return;
  imagefilters::apply(surface_.get(), f, 1.0);
  touch();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Cairo must finish pending drawing before its memory is read directly. The stride is in bytes,
  // hence the sum before the cast.
  cairo_surface_flush(surface_.get());
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_.get()) +
                                                           y * cairo_image_surface_get_stride(surface_.get()));
  std::uint32_t p = row[x];
  std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  // Undoes the alpha multiplication with rounding: alpha 128 and stored red 64 give (64 * 255 +
  // 64) / 128 = 128. Alpha 0 has returned already, so nothing divides by zero.
  auto un = [&](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}
