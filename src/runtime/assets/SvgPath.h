// SvgPath: reads the outline of an SVG path ("d" attribute: M L H V C S Q T Z, absolute and
// relative; arcs become straight lines to their end) and of circles and ellipses, and flattens it
// into polylines, for line drawings that draw themselves stroke by stroke.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/Geometry.h"

namespace svgpath {

using Polyline = std::vector<Point>;

// The flattened sub-paths of `d` under `m`. Malformed input ends the path where it breaks.
std::vector<Polyline> flattenPath(const std::string& d, const Matrix& m);
std::vector<Polyline> flattenEllipse(double cx, double cy, double rx, double ry, const Matrix& m);

}  // namespace svgpath
