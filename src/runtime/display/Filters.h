// Bitmap filters a display object can carry: blur, glow and drop shadow. They are applied to the
// object's rendered picture (at device scale) by the compositor.
#pragma once

#include <variant>
#include <vector>

struct BlurFilter {
  double blurX = 4, blurY = 4;
  int quality = 1;  // passes of the box blur
};

struct GlowFilter {
  unsigned color = 0xFF0000;
  double alpha = 1, blurX = 6, blurY = 6, strength = 2;
  int quality = 1;
  bool inner = false, knockout = false;
};

struct DropShadowFilter {
  double distance = 4, angle = 45;  // degrees
  unsigned color = 0x000000;
  double alpha = 1, blurX = 4, blurY = 4, strength = 1;
  int quality = 1;
};

using Filter = std::variant<BlurFilter, GlowFilter, DropShadowFilter>;
using FilterList = std::vector<Filter>;
