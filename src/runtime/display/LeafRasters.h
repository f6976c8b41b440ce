// LeafRasters: the compositor's rasters of leaves. It makes a leaf's content into a new raster at
// the scale it is shown at (only as far as the target shows it), brings a raster up to date where
// the leaf can say which part changed,
// and keeps the table of rasters that every instance of one picture shares (by picture, scale and
// colour transform). The rasters themselves live in the RasterStore, under its budget.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/RasterStore.h"

class LeafRasters {
 public:
  // Rasters are made on a grid of this many pixels where a target shows only part of a leaf.
  static constexpr double kAreaGrid = 64;
  // A raster of at most this many pixels is always made whole: cutting it saves little, and a
  // small leaf moving in and out of view (a sliding menu, a scrolled row) keeps its raster.
  static constexpr double kWholeUpTo = 512 * 512;
  // The part of the raster of a leaf with local `bounds`, at a scale, that is made (raster pixels,
  // the leaf's origin at 0): where the target shows it (`shown`, in the same pixels) widened to
  // the grid, so a leaf that moves a little keeps its raster; all of it when all is shown or when
  // it is small.
  static Rect area(const Rect& bounds, double sx, double sy, const Rect& shown);
  // A new raster of `o`'s content over `area` (raster pixels) at a scale, handed to the store; null
  // when it would be empty or huge.
  static std::shared_ptr<RasterStore::Raster> make(const DisplayObject& o, const Rect& area, double sx, double sy,
                                                   const ColorTransform& c);
  // Draws again only the part of `r` (made at content key `since`) that `o` says changed; false
  // when it cannot tell.
  static bool update(const DisplayObject& o, RasterStore::Raster& r, double sx, double sy, std::uint64_t since);
  // The raster `picture` shares over this area at this scale and colour transform, made now if
  // there is none.
  static std::shared_ptr<RasterStore::Raster> shared(const DisplayObject& o, const std::shared_ptr<const void>& picture,
                                                     const Rect& area, double sx, double sy, const ColorTransform& c);
  // Drops the table's entries whose raster the store let go, and the rasters of dead pictures.
  static void sweepShared();
};
