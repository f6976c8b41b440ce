// StageFit: where the stage lies in a desktop window. The game is laid out for portrait screens
// whose height is 1.33 to 1.78 times their width (the three screen families); a window of another
// shape shows the largest rectangle of such a shape, centred, and black around it. The rule is in
// whole pixels of the drawable area.
#pragma once

#include "runtime/display/DamageRegion.h"

class StageFit {
 public:
  // Height-to-width ratios the stage may take, as hundredths.
  static constexpr int kMinRatio = 133, kMaxRatio = 178;

  // The stage rectangle inside a drawable of `width` × `height` pixels.
  static PixelRect fit(int width, int height);
};
