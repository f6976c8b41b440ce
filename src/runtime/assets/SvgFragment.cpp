#include "runtime/assets/SvgFragment.h"

#include <librsvg/rsvg.h>

#include <cmath>

std::shared_ptr<SvgFragment> SvgFragment::fromString(const std::string& svg) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!h) {
    if (err) g_error_free(err);
    return nullptr;
  }
  std::shared_ptr<SvgFragment> f(new SvgFragment());
  f->handle_ = h;
  // The fragment's user space is 1:1 with a 1×1 viewport at the origin; what lies outside it
  // (negative coordinates included) is still drawn, so the ink rectangle is the real extent.
  RsvgRectangle viewport{0, 0, 1, 1};
  RsvgRectangle ink{}, logical{};
  if (rsvg_handle_get_geometry_for_layer(h, nullptr, &viewport, &ink, &logical, &err)) {
    f->bounds_ = {ink.x, ink.y, ink.width, ink.height};
  } else if (err) {
    g_error_free(err);
    err = nullptr;
  }
  return f;
}

SvgFragment::~SvgFragment() {
  if (handle_) g_object_unref(handle_);
}

void SvgFragment::draw(cairo_t* cr) const {
  RsvgRectangle viewport{0, 0, 1, 1};
  GError* err = nullptr;
  if (!rsvg_handle_render_layer(handle_, cr, nullptr, &viewport, &err) && err) g_error_free(err);
}
