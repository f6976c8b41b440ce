// SvgFragment: one parsed piece of vector artwork (a standalone SVG document made from part of an
// art symbol), with its bounds. Parsed once and shared by every instance of the symbol; the
// librsvg handle is freed with the fragment.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

class SvgFragment {
 public:
  // Null when the document does not parse.
  static std::shared_ptr<SvgFragment> fromString(const std::string& svg);
  const Rect& bounds() const { return bounds_; }
  // The bounds with room for what filters spread (what a raster of the fragment must hold).
  const Rect& drawBounds() const { return drawBounds_; }
  // Draws in the fragment's own coordinates under cr's current transform.
  void draw(cairo_t* cr) const;

 private:
  struct HandleUnref {
    void operator()(RsvgHandle* h) const;
  };
  using Handle = std::unique_ptr<RsvgHandle, HandleUnref>;
  static Handle parse(const std::string& svg);

  SvgFragment() = default;
  Handle handle_;
  Rect bounds_;
  Rect drawBounds_;
  Rect viewport_{0, 0, 1, 1};
};
