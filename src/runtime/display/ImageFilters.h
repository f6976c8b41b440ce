// Pixel operations on premultiplied ARGB32 cairo image surfaces: colour transforms and the
// blur, glow and drop-shadow filters. `scale` is the device scale at which the picture was made,
// so that a filter looks the same on every screen size.
#pragma once

#include <cairo.h>

#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"

namespace imagefilters {

void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct);
void boxBlur(cairo_surface_t* s, double radiusX, double radiusY, int passes);
// Applies one filter in place (the surface must have room for what it spreads).
void apply(cairo_surface_t* s, const Filter& f, double scale);
// How far a filter spreads beyond the picture, in device pixels.
double margin(const Filter& f, double scale);

}  // namespace imagefilters
