// Renderer: the one compositor of the display tree, for the screen, for screenshots and for
// drawing subtrees into bitmaps. It walks the tree and paints each leaf's cached raster — made at
// the scale the leaf is shown at, so it is never resampled per frame — at a whole-pixel offset,
// with the concatenated alpha and colour transform. Filtered and masked subtrees are composed
// off-screen and cached until something inside them changes. Every raster kept between frames
// lives in the RasterStore, under its memory budget.
#pragma once

#include <cairo.h>

#include <vector>

#include "runtime/display/DamageRegion.h"
#include "runtime/display/DisplayObject.h"

class Stage;

class Renderer {
 public:
  // Draws the stage into `cr` (device pixels), clearing to `background` first.
  static void renderStage(cairo_t* cr, Stage& stage, unsigned background = 0x000000);
  // Draws `o` and its subtree under `base` (which replaces o's own place), as BitmapData::draw does.
  static void renderSubtree(cairo_t* cr, const DisplayObject& o, const Matrix& base, const ColorTransform* ct);

  // What one leaf or composed group put on the frame: where, from which content, how visible.
  struct PaintRecord {
    const DisplayObject* object;
    Rect device;
    std::uint64_t key;  // how it is drawn: scale and colour transform (a group's content too)
    double alpha;
    std::uint64_t content = 0;  // a leaf's content key
    bool operator==(const PaintRecord& o) const {
      return object == o.object && device == o.device && key == o.key && alpha == o.alpha && content == o.content;
    }
  };
  // Draws only what changed since the frame described by `last` (which it then updates): the
  // damaged area is the places of every record that differs, whole pixels, merged where they
  // overlap, and is handed out in `damaged` for the backend to present. A leaf that differs only
  // in its content and can tell which part of it changed (contentChangeSince) damages only that
  // part. Returns false when
  // nothing visible changed, so the frame need not be presented. `full` draws everything.
  static bool renderStageDamage(cairo_t* cr, Stage& stage, std::vector<PaintRecord>& last, bool full,
                                DamageRegion* damaged = nullptr, unsigned background = 0x000000);

  // Counters of the last renderStage (benchmarks and tests).
  struct Stats {
    int leavesPainted = 0;
    int rastersMade = 0;
    int rastersUpdated = 0;  // rasters of which only the changed part was drawn again
    int groupsMade = 0;
    Rect damage;  // the box around the damaged rectangles
  };
  static Stats& stats();

  // What the rasters kept between frames hold now (RasterStore), for tests and benchmarks.
  struct RasterStats {
    std::size_t bytes = 0;
    std::size_t count = 0;
    std::size_t budget = 0;
    std::uint64_t evictions = 0;
  };
  static RasterStats rasterStats();

 private:
  static void renderObject(cairo_t* cr, const DisplayObject& o, const Matrix& parent, double alpha,
                           const ColorTransform& ct, bool applyOwnPlace);
  static void renderContentAndChildren(cairo_t* cr, const DisplayObject& o, const Matrix& m, double alpha,
                                       const ColorTransform& ct);
  static void collect(const DisplayObject& o, const Matrix& parent, double alpha, const ColorTransform& ct,
                      const Rect& clip, std::vector<PaintRecord>& out);
  static Rect groupRect(const DisplayObject& o, const Matrix& m);
  // The topmost leaf among the records that covers `box` with opaque pixels, drawn as it is.
  static const DisplayObject* coveringLeaf(const std::vector<PaintRecord>& records, const PixelRect& box);
  static void paintLeaf(cairo_t* cr, const DisplayObject& o, const Matrix& m, double alpha, const ColorTransform& ct);
  static void paintGroup(cairo_t* cr, const DisplayObject& o, const Matrix& m, double alpha, const ColorTransform& ct);
};
