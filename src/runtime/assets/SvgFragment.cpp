#include "runtime/assets/SvgFragment.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr const char* kUnitViewport = "width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"";

}  // namespace

void SvgFragment::HandleUnref::operator()(RsvgHandle* h) const { g_object_unref(h); }

SvgFragment::Handle SvgFragment::parse(const std::string& svg) {
  g_autoptr(GError) err = nullptr;  // only whether it parsed matters here
  return Handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err));
}

std::shared_ptr<SvgFragment> SvgFragment::fromString(std::string svg) {
  std::shared_ptr<SvgFragment> f(new SvgFragment());
  f->markup_ = std::move(svg);
  return f;
}

const Rect& SvgFragment::bounds() const {
  measure();
  return bounds_;
}

const Rect& SvgFragment::drawBounds() const {
  measure();
  return drawBounds_;
}

void SvgFragment::measure() const {
  if (measured_) return;
  measured_ = true;
  Handle h = parse(markup_);
  if (!h) return;
  // First measure with a unit viewport: the ink rectangle is the real extent in user units,
  // wherever it lies (negative coordinates included).
  RsvgRectangle unit{0, 0, 1, 1};
  RsvgRectangle ink{}, logical{};
  g_autoptr(GError) err = nullptr;
  bool measured = rsvg_handle_get_geometry_for_layer(h.get(), nullptr, &unit, &ink, &logical, &err);
  if (!measured || ink.width <= 0 || ink.height <= 0) {
    handle_ = std::move(h);
    return;
  }
  // Then draw with a viewport that covers that extent 1:1, since group opacity and filters are
  // composed inside the viewport only. The margin leaves room for what filters spread; without
  // filters it stays small, as every off-screen picture librsvg makes is the viewport's size.
  bool filtered = markup_.find("filter=") != std::string::npos || markup_.find("filter:") != std::string::npos;
  double m = filtered ? 8 + 0.05 * std::max(ink.width, ink.height) : 2;
  // In whole units, so the framed document's viewBox says exactly the viewport it is drawn with:
  // the smallest difference shifts the picture by a fraction of a pixel, and a pattern shifted
  // so is drawn three times slower.
  const double vx = std::floor(ink.x - m), vy = std::floor(ink.y - m);
  viewport_ = {vx, vy, std::ceil(ink.x + ink.width + m) - vx, std::ceil(ink.y + ink.height + m) - vy};
  bounds_ = {ink.x, ink.y, ink.width, ink.height};
  double spread = std::min(m, 12.0);
  drawBounds_ = {ink.x - spread, ink.y - spread, ink.width + 2 * spread, ink.height + 2 * spread};
  // A document without the unit viewport is drawn as it was read.
  if (markup_.find(kUnitViewport) == std::string::npos) handle_ = std::move(h);
}

std::string SvgFragment::framed() const {
  std::string doc = markup_;
  size_t at = doc.find(kUnitViewport);
  if (at == std::string::npos) return doc;
  char box[160];
  std::snprintf(box, sizeof box, "width=\"%.3f\" height=\"%.3f\" viewBox=\"%.3f %.3f %.3f %.3f\"", viewport_.width,
                viewport_.height, viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  doc.replace(at, std::strlen(kUnitViewport), box);
  return doc;
}

void SvgFragment::prepare() const {
  measure();
  if (handle_ || bounds_.empty()) return;
  handle_ = parse(framed());
  if (!handle_) {
    // Framed, it does not read: drawn as it was read.
    viewport_ = {0, 0, 1, 1};
    handle_ = parse(markup_);
  }
}

void SvgFragment::draw(cairo_t* cr) const {
  prepare();
  if (!handle_) return;
  RsvgRectangle viewport{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  g_autoptr(GError) err = nullptr;
  rsvg_handle_render_document(handle_.get(), cr, &viewport, &err);
}
