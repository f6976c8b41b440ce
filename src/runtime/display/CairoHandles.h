// Owners of cairo's reference-counted objects: each handle drops its reference when it goes, so
// no surface, context, pattern or font option set outlives its use by accident. The make*
// helpers create an object already held. Functions that only lend an object (a context's
// target, a pattern's source) keep taking and giving plain pointers.
#pragma once

#include <cairo.h>

#include <memory>

namespace cairo {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const noexcept { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const noexcept { cairo_destroy(c); }
};
struct PatternFree {
  void operator()(cairo_pattern_t* p) const noexcept { cairo_pattern_destroy(p); }
};
struct FontOptionsFree {
  void operator()(cairo_font_options_t* o) const noexcept { cairo_font_options_destroy(o); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using ContextPtr = std::unique_ptr<cairo_t, ContextFree>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternFree>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, FontOptionsFree>;

// A new premultiplied ARGB image surface (cairo answers an inert error surface on failure).
inline SurfacePtr makeImage(int width, int height) {
  return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}
// A new drawing context on `target` (which it keeps alive while it lives).
inline ContextPtr makeContext(cairo_surface_t* target) { return ContextPtr(cairo_create(target)); }

}  // namespace cairo
