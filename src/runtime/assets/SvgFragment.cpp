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

std::shared_ptr<SvgFragment> SvgFragment::fromString(const std::string& svg) {
  Handle h = parse(svg);
  if (!h) return nullptr;
  // First measure with a unit viewport: the ink rectangle is the real extent in user units,
  // wherever it lies (negative coordinates included).
  RsvgRectangle unit{0, 0, 1, 1};
  RsvgRectangle ink{}, logical{};
  g_autoptr(GError) err = nullptr;
  bool measured = rsvg_handle_get_geometry_for_layer(h.get(), nullptr, &unit, &ink, &logical, &err);
  std::shared_ptr<SvgFragment> f(new SvgFragment());
  if (!measured || ink.width <= 0 || ink.height <= 0) {
    f->handle_ = std::move(h);
    return f;
  }
  // Then draw with a viewport that covers that extent 1:1, since group opacity and filters are
  // composed inside the viewport only. The margin leaves room for what filters spread; without
  // filters it stays small, as every off-screen picture librsvg makes is the viewport's size.
  bool filtered = svg.find("filter=") != std::string::npos || svg.find("filter:") != std::string::npos;
  double m = filtered ? 8 + 0.05 * std::max(ink.width, ink.height) : 2;
  f->viewport_ = {ink.x - m, ink.y - m, ink.width + 2 * m, ink.height + 2 * m};
  f->bounds_ = {ink.x, ink.y, ink.width, ink.height};
  double spread = std::min(m, 12.0);
  f->drawBounds_ = {ink.x - spread, ink.y - spread, ink.width + 2 * spread, ink.height + 2 * spread};
  size_t at = svg.find(kUnitViewport);
  if (at != std::string::npos) {
    char box[160];
    std::snprintf(box, sizeof box, "width=\"%.3f\" height=\"%.3f\" viewBox=\"%.3f %.3f %.3f %.3f\"", f->viewport_.width,
                  f->viewport_.height, f->viewport_.x, f->viewport_.y, f->viewport_.width, f->viewport_.height);
    std::string doc = svg;
    doc.replace(at, std::strlen(kUnitViewport), box);
    if (Handle framed = parse(doc)) h = std::move(framed);
    else f->viewport_ = {0, 0, 1, 1};
  }
  f->handle_ = std::move(h);
  return f;
}

void SvgFragment::draw(cairo_t* cr) const {
  if (!handle_) return;
  RsvgRectangle viewport{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  g_autoptr(GError) err = nullptr;
  rsvg_handle_render_document(handle_.get(), cr, &viewport, &err);
}
