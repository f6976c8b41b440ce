#include "runtime/assets/SvgFragment.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr const char* kUnitViewport = "width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"";

RsvgHandle* parse(const std::string& svg) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (err) g_error_free(err);
  return h;
}
}  // namespace

std::shared_ptr<SvgFragment> SvgFragment::fromString(const std::string& svg) {
  RsvgHandle* h = parse(svg);
  if (!h) return nullptr;
  // First measure with a unit viewport: the ink rectangle is the real extent in user units,
  // wherever it lies (negative coordinates included).
  RsvgRectangle unit{0, 0, 1, 1};
  RsvgRectangle ink{}, logical{};
  GError* err = nullptr;
  bool measured = rsvg_handle_get_geometry_for_layer(h, nullptr, &unit, &ink, &logical, &err);
  if (err) g_error_free(err);
  std::shared_ptr<SvgFragment> f(new SvgFragment());
  if (!measured || ink.width <= 0 || ink.height <= 0) {
    f->handle_ = h;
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
  std::string doc = svg;
  size_t at = doc.find(kUnitViewport);
  if (at != std::string::npos) {
    char box[160];
    std::snprintf(box, sizeof box, "width=\"%.3f\" height=\"%.3f\" viewBox=\"%.3f %.3f %.3f %.3f\"", f->viewport_.width,
                  f->viewport_.height, f->viewport_.x, f->viewport_.y, f->viewport_.width, f->viewport_.height);
    doc.replace(at, std::strlen(kUnitViewport), box);
    if (RsvgHandle* h2 = parse(doc)) {
      g_object_unref(h);
      h = h2;
    } else {
      f->viewport_ = {0, 0, 1, 1};
    }
  }
  f->handle_ = h;
  return f;
}

SvgFragment::~SvgFragment() {
  if (handle_) g_object_unref(handle_);
}

void SvgFragment::draw(cairo_t* cr) const {
  RsvgRectangle viewport{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(handle_, cr, &viewport, &err) && err) g_error_free(err);
}
