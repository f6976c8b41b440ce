// SvgFragment: one piece of vector artwork (a standalone SVG document made from part of an art
// symbol), with its bounds. Shared by every instance of the symbol. The document is read by
// librsvg only when the fragment is first measured or drawn, so artwork that is never shown (the
// frames a clip skips, parts hidden until later) costs only its markup; the librsvg handle is
// freed with the fragment, or earlier by shed() (a drawn bitmap keeps what it needs).
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

class SvgFragment {
 public:
  // The markup must be a document with the unit viewport `width="1" height="1" viewBox="0 0 1 1"`;
  // a document that does not parse gives a fragment with no bounds that draws nothing.
  static std::shared_ptr<SvgFragment> fromString(std::string svg);
  const Rect& bounds() const;
  // The bounds with room for what filters spread (what a raster of the fragment must hold).
  const Rect& drawBounds() const;
  // Draws in the fragment's own coordinates under cr's current transform.
  void draw(cairo_t* cr) const;
  // Measures and parses it now, ready to draw (on any one thread at a time).
  void prepare() const;
  // Lets go of the parsed document (it is read again from the markup if drawn again).
  void shed() const { handle_.reset(); }

 private:
  struct HandleUnref {
    void operator()(RsvgHandle* h) const;
  };
  using Handle = std::unique_ptr<RsvgHandle, HandleUnref>;
  static Handle parse(const std::string& svg);
  // Reads and measures the document, once.
  void measure() const;
  // The document as it is drawn: its view box set to the measured viewport.
  std::string framed() const;

  SvgFragment() = default;
  std::string markup_;
  mutable bool measured_ = false;
  mutable Handle handle_;
  mutable Rect bounds_;
  mutable Rect drawBounds_;
  mutable Rect viewport_{0, 0, 1, 1};
};
