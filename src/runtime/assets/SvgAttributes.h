// SvgAttributes: reads the values of SVG elements the art code needs (attributes, presentation
// values given either way, numbers, colours, transforms, text content), with a sound default
// wherever a value is missing or malformed.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "runtime/display/Geometry.h"

namespace svgattr {

// The attribute's value; empty when it is missing.
std::string attr(xmlNode* n, const char* name);
// Whether `n` is an element named `name`.
bool isElement(xmlNode* n, const char* name);
// A presentation value from the attribute or the style attribute (the style attribute wins).
std::string style(xmlNode* n, const std::string& key);
// `s` as a number; `def` when it is empty, malformed or not finite.
double number(const std::string& s, double def);
// "#rrggbb", "#rgb", "white" or "black" as 0xRRGGBB; `def` otherwise.
unsigned parseColor(const std::string& c, unsigned def);
// transform="translate(..) scale(..) rotate(..) matrix(..)" as one matrix.
Matrix parseTransform(const std::string& s);
// The text inside `n`, its descendants' included.
std::string textContent(xmlNode* n);

}  // namespace svgattr
